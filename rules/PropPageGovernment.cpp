/*
 * Keeps the governments and their relations toward each other as a square table. CRulesPage does
 * the list editing; the overrides here adjust the relations when a government comes or goes,
 * renumber references into other tables and answer which government is the default.
 */
#include "PropPageGovernment.h"

#include "Tag.h"

#include "ui_PropPageGovernment.h"

namespace
{
enum : UINT
{
    IDC_GOVERNMENT_LIST = 1277,
    IDC_RENAME = 1278,
    IDC_DELETE = 1279,
    IDC_ADD = 1280,
    IDC_GOVERNMENT_GROUP = 1281,
};

RulesPageSetup GovernmentSetup()
{
    RulesPageSetup s;
    s.tag = tag::GOVT;
    s.entryList = IDC_GOVERNMENT_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_GOVERNMENT_GROUP;
    s.addCaption = 376;
    s.prompt = 377;
    s.renameCaption = 378;
    s.nameExists = 381;
    s.nameWidth = 64;
    return s;
}
} // namespace

CPropPageGovernment::CPropPageGovernment() : CRulesPage(IDD, GovernmentSetup())
{
    SetLayout<Ui::PropPageGovernmentLayout>();
    ResetSection();
}

int CPropPageGovernment::DefaultGovernment() const
{
    // The first flagged government wins. The fallback 0 is also returned for an empty table, so it
    // does not prove that government 0 exists.
    for (std::size_t i = 0; i < m_table.size(); ++i)
        if (m_table[i].m_defaultGovernment != 0)
            return static_cast<int>(i);
    return 0;
}

void CPropPageGovernment::AppendEntry(const CRecordText& name)
{
    // Counted before the base appends. With 5 governments the new one starts with 5 relations, and
    // the WMU_ENTRYADDED notice then brings all 6 records to 6.
    const auto before = static_cast<std::int32_t>(m_table.size());
    CRulesPage::AppendEntry(name);
    m_table.back().SetRelationCount(before);
}

void CPropPageGovernment::RenumberRecord(CGovernmentRecord& record, std::uint32_t tagValue, int deleted)
{
    switch (tagValue)
    {
    case tag::TECH:
        RenumberRef(record.m_requiredTech, deleted);
        break;
    case tag::ESPN:
        RenumberRef(record.m_immuneTo, deleted);
        break;
    case tag::EXPR:
        RenumberRef(record.m_diplomatLevel, deleted);
        RenumberRef(record.m_spyLevel, deleted);
        break;
    // Removes the deleted government's column from this record, so later relations move down along
    // with their governments.
    case tag::GOVT:
        record.RemoveRelation(deleted);
        break;
    default:
        break;
    }
}

int CPropPageGovernment::OnPageRequest(UINT code, CDataRequest* request)
{
    if (request->GetTag() != tag::GOVT)
        return 0;
    switch (code)
    {
    case WMU_ENTRYADDED:
        for (CGovernmentRecord& g : m_table)
            g.AddRelation(0, 0);
        return 0;
    case WMU_GETDEFAULT:
        // A request without a place for the result still counts as answered.
        if (int* out = request->GetDataPtr<int>())
            *out = DefaultGovernment();
        return 1;
    default:
        return 0;
    }
}
