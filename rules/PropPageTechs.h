#pragma once
// The rules page of the technologies (TECH): each names its era and up to four prerequisites.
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
    void RenumberRecord(CTechRecord& record, std::uint32_t tag, int deleted) override;
};
