#pragma once
// The rules page of the flavors (FLAV): the flavor table with its relation between every two
// flavors. Flavors are renamed but neither added nor deleted; the left list chooses the row
// flavor, the right one the column flavor, and the edit holds their relation.
#include "FlavorTable.h"
#include "PropertyPage.h"
#include "RulesSection.h"

class CPropPageFlavors : public CPropertyPage, public IRulesSection
{
public:
    enum
    {
        IDD = 206
    };
    // "改变新的风格名称 <%s>", "输入新的风格名声:"
    static constexpr UINT IDS_RENAME_CAPTION = 61211;
    static constexpr UINT IDS_RENAME_PROMPT = 61212;
    static constexpr int kRelationMin = 0, kRelationMax = 100;

    CPropPageFlavors();

    std::uint32_t SectionTag() const override;
    BOOL ResetSection() override;
    void ReadSection(CByteStream& file, const CVersionRecord& version) override;
    void WriteSection(CByteStream& file) override;
    int OnQuerySiblings(UINT code, CDataRequest* request) override;
    // TRUE after a table or flavor version other than 1: nothing after the section can be found,
    // so the read ends at the end of the file.
    BOOL LastReadFailed() const { return m_bReadFailed; }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The handlers (public so that a test may call them as the controls do).
    void OnSelChangeRow();
    void OnSelChangeColumn();
    void OnRename();

    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }

    CFlavorTable m_table;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillLists();
    // A new row (or column) from its list, once the shown relation is stored.
    void OnSelChange(UINT listId, int& chosen);
    // The edit into the current pair; FALSE (nothing stored) when it is not a valid relation.
    BOOL StoreRelation();
    // The relation of the current pair into the edit.
    void ShowRelation();
    // Whether the current pair lies in the row flavor's own list of relations.
    bool PairHasRelation() const;
    void SetSpinRange();
    int Count() const { return static_cast<int>(m_table.m_entries.size()); }

    int m_nRow = -1;
    int m_nColumn = -1;
    int m_nShown = 50;
    BOOL m_bReadFailed = FALSE;
};
