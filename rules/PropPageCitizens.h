#pragma once
// The rules page of the citizen types (CTZN): at most one default type, shown by a three-state
// box, and a prerequisite technology that the default type cannot have.
#include "CitizenRecord.h"
#include "RulesPage.h"

class CPropPageCitizens : public CRulesPage<CCitizenRecord>
{
public:
    enum
    {
        IDD = 161
    };
    // "%1 已经指定为默认的市民类型. 您想用 %2 替代吗?"
    static constexpr UINT IDS_REPLACE_DEFAULT = 331;

    CPropPageCitizens();

    // Click on the default box.
    void OnDefaultCitizen();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void SetSpinRanges() override;
    BOOL FillReferenceCombos() override;
    void UpdateDependentControls() override;
    void LoadMembers(const CCitizenRecord& record) override;
    void StoreMembers(CCitizenRecord& record) override;
    void RenumberRecord(CCitizenRecord& record, std::uint32_t tag, int deleted) override;
    void RenumberMembers(std::uint32_t tag, int deleted) override;

private:
    // Another type than the current one with the default flag (-1: none).
    int OtherDefault() const;
    // The default state as the box shows it: 2 when another type is the default.
    void ShowDefaultState();

    CRecordText m_strPluralName;
    int m_nDefaultState = 0; // 0 none, 1 this type, 2 another type
    int m_nPrerequisitePos = 0;
    int m_nLuxuries = 0;
    int m_nResearch = 0;
    int m_nTaxes = 0;
    int m_nCorruption = 0;
    int m_nConstruction = 0;
    CRecordText m_strQuendexKey;
};
