#pragma once
// The rules page of the world sizes (WSIZ): at most five sizes, renamed and edited but neither
// added nor deleted.
#include "RulesPage.h"
#include "WorldSizeRecord.h"

#include <array>

class CPropPageWorldSize : public CRulesPage<CWorldSizeRecord>
{
public:
    enum
    {
        IDD = 139
    };
    static constexpr int kMaxSizes = 5;
    // "微小\n小型\n标准\n大型\n巨大\n"
    static constexpr UINT IDS_DEFAULT_SIZES = 1033;

    CPropPageWorldSize();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void SetSpinRanges() override;
    void LoadMembers(const CWorldSizeRecord& record) override;
    void StoreMembers(CWorldSizeRecord& record) override;
    void MakeDefaultTable() override;
    void AfterRead(const CVersionRecord&) override;

private:
    // One number of a size: its member, edit, up-down, label and range.
    struct Field
    {
        int* value;
        UINT edit, spin, label;
        int lo, hi;
    };
    std::array<Field, 6> Fields();

    int m_nWidth = 100;
    int m_nHeight = 100;
    int m_nPlayers = 8;
    int m_nStartDistance = 1;
    int m_nOptimalCities = 1;
    int m_nTechRate = 1000;
};
