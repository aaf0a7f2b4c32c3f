#pragma once
// The rules page of the cultural opinions (CULT): the culture ratio edited as two numbers, and
// the extra bytes that older files hold before the count.
#include "CultureRecord.h"
#include "RulesPage.h"

class CPropPageCulture : public CRulesPage<CCultureRecord>
{
public:
    enum
    {
        IDD = 165
    };
    static constexpr int kMinChance = 0, kMaxChance = 100;

    CPropPageCulture();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void SetSpinRanges() override;
    void LoadMembers(const CCultureRecord& record) override;
    void StoreMembers(CCultureRecord& record) override;
    void SkipAfterTag(CByteStream& file, const CVersionRecord& version) override;
    BOOL CheckBeforeShowingNext() override;

private:
    int m_nPropagandaChance = 0;
    int m_nRatioDenominator = 1;
    int m_nRatioNumerator = 1;
    int m_nInitialResistance = 0;
    int m_nContinuedResistance = 0;
};
