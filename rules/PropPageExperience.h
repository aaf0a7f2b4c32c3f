#pragma once
// The rules page of the combat experience levels (EXPR): at most four levels, renamed and
// edited but neither added nor deleted.
#include "ExperienceRecord.h"
#include "RulesPage.h"

class CPropPageExperience : public CRulesPage<CExperienceRecord>
{
public:
    enum
    {
        IDD = 147
    };
    static constexpr int kMaxLevels = 4;
    // "征募部队\n正规部队\n精锐部队\n近卫部队\n"
    static constexpr UINT IDS_DEFAULT_LEVELS = 1026;

    CPropPageExperience();

    // The table: the levels of the default string, each with hit points base 1, retreat 0.
    void MakeDefaultLevels();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void SetSpinRanges() override;
    void LoadMembers(const CExperienceRecord& record) override;
    void StoreMembers(CExperienceRecord& record) override;
    void MakeDefaultTable() override { MakeDefaultLevels(); }
    void AfterRead(const CVersionRecord&) override;

private:
    int m_nHitPointsBase = 1;
    int m_nRetreatChance = 0;
};
