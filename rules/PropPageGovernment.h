#pragma once
// The rules page of the governments (GOVT). Every government holds one relation toward each
// government of the table, kept in step when governments are added or deleted; at most one
// government is the default one and one the transition government.
#include "GovernmentRecord.h"
#include "RulesPage.h"

class CPropPageGovernment : public CRulesPage<CGovernmentRecord>
{
public:
    enum
    {
        IDD = 155
    };

    CPropPageGovernment();

    // The government that holds the default flag, 0 when none does.
    int DefaultGovernment() const;

protected:
    void LoadMembers(const CGovernmentRecord&) override {}
    void StoreMembers(CGovernmentRecord&) override {}
    // A new government gets one relation toward each government before it; the notice of its
    // addition then gives every government, the new one too, a relation toward it.
    void AppendEntry(const CRecordText& name) override;
    void RenumberRecord(CGovernmentRecord& record, std::uint32_t tag, int deleted) override;
    int OnPageRequest(UINT code, CDataRequest* request) override;
};
