#pragma once
// The rules page of the races (RACE).
#include "RaceRecord.h"
#include "RulesPage.h"

class CPropPageRaces : public CRulesPage<CRaceRecord>
{
public:
    enum
    {
        IDD = 169
    };

    CPropPageRaces();

protected:
    void LoadMembers(const CRaceRecord&) override {}
    void StoreMembers(CRaceRecord&) override {}
};
