#pragma once
// The rules page of the basic rules (RULE): the one record of the section, always shown, with
// the spaceship parts that the buildings refer to and the units, good and difficulty that the
// game uses by default.
#include "RulesPage.h"
#include "RulesRecord.h"

// The page's one entry: the record and a name the framework's table wants (never written).
struct CBasicRulesEntry : CRulesRecord
{
    FixedText<32> m_name;
    bool operator==(const CBasicRulesEntry&) const = default;
};

class CPropPageBasicRules : public CRulesPage<CBasicRulesEntry>
{
public:
    enum
    {
        IDD = 131
    };
    // "规则": what a unit is used by when the rules name it.
    static constexpr UINT IDS_USED_BY_RULES = 282;
    // "零件%d"
    static constexpr UINT IDS_PART_NAME = 443;

    CPropPageBasicRules();

    CRulesRecord& Record() { return m_table.front(); }
    const CRulesRecord& Record() const { return m_table.front(); }
    // The spaceship part chosen in the part selector (-1: none).
    int GetSelectedPart() const { return m_nSelectedPart; }
    void SelectPart(int part) { m_nSelectedPart = part; }
    // A new number of spaceship parts (0..100): the first quantities stay, added parts need 0;
    // the pages that refer to parts are told of the new count.
    void SetPartCount(int count);

    // The section holds one record whatever its count says: the first is read, the others are
    // skipped; with a count of 0 the record keeps its defaults.
    void ReadSection(CByteStream& file, const CVersionRecord& version) override;
    void WriteSection(CByteStream& file) override;
    int OnQuerySiblings(UINT code, CDataRequest* request) override;
    BOOL OnSetActive() override;

protected:
    void ResetMembers() override { m_nSelectedPart = -1; }
    void MakeDefaultTable() override { m_table.push_back(NewRecord()); }
    void LoadMembers(const CBasicRulesEntry&) override {}
    void StoreMembers(CBasicRulesEntry&) override {}
    void RenumberRecord(CBasicRulesEntry& record, std::uint32_t tag, int deleted) override;
    int OnPageRequest(UINT code, CDataRequest* request) override;

private:
    int m_nSelectedPart = -1;
};
