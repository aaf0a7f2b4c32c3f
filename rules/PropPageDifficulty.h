#pragma once
// The rules page of the difficulty levels (DIFF): six default levels, levels added and renamed
// but never deleted, the corruption on a track bar, and the values older files lacked.
#include "DifficultyRecord.h"
#include "RulesPage.h"

#include <array>

class CPropPageDifficulty : public CRulesPage<CDifficultyRecord>
{
public:
    enum
    {
        IDD = 163
    };
    // "酋长\n军阀\n总督\n国王\n皇帝\n神祗\n"
    static constexpr UINT IDS_DEFAULT_LEVELS = 1024;
    // The words of the corruption text: normal, low, high.
    static constexpr UINT IDS_CORRUPTION_NORMAL = 135;
    static constexpr UINT IDS_CORRUPTION_LOW = 136;
    static constexpr UINT IDS_CORRUPTION_HIGH = 137;

    CPropPageDifficulty();

    // The table: one default level for each name of the default string.
    void MakeDefaultLevels();
    // The text beside the track bar for a corruption percentage.
    static std::string CorruptionText(int percentage);

    BOOL OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void SetSpinRanges() override;
    void LoadMembers(const CDifficultyRecord& record) override;
    void StoreMembers(CDifficultyRecord& record) override;
    void MakeDefaultTable() override { MakeDefaultLevels(); }
    void AfterRead(const CVersionRecord& version) override;
    void RefreshEntry() override { UpdateCorruptionText(); }

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    void UpdateCorruptionText();

    // The shown values of the value edits, in the order of the page's field table.
    static constexpr std::size_t kValueCount = 13;
    std::array<int, kValueCount> m_values{};
    int m_nCorruption = 100;
};
