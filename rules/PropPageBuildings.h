#pragma once
// The rules page of the city improvements and wonders (BLDG).
#include "BuildingRecord.h"
#include "RulesPage.h"

class CPropPageBuildings : public CRulesPage<CBuildingRecord>
{
public:
    enum
    {
        IDD = 157
    };

    CPropPageBuildings();

protected:
    void LoadMembers(const CBuildingRecord&) override {}
    void StoreMembers(CBuildingRecord&) override {}
};
