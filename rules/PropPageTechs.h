#pragma once
// The rules page of the technologies (TECH).
#include "RulesPage.h"
#include "TechRecord.h"

class CPropPageTechs : public CRulesPage<CTechRecord>
{
public:
    enum
    {
        IDD = 143
    };

    CPropPageTechs();

protected:
    void LoadMembers(const CTechRecord&) override {}
    void StoreMembers(CTechRecord&) override {}
};
