#pragma once
// The rules page of the worker jobs (TFRM): one entry for each of the map's built-in jobs, so
// jobs are renamed and edited but neither added nor deleted. A job may need a technology and
// up to two luxury or strategic goods.
#include "RulesPage.h"
#include "TerraformRecord.h"

class CPropPageTerraform : public CRulesPage<CTerraformRecord>
{
public:
    enum
    {
        IDD = 132
    };
    static constexpr int kJobCount = CTerraformRecord::kJobCount;
    // "开矿\n灌溉\n...\n修建了望塔\n": the twelve default jobs.
    static constexpr UINT IDS_DEFAULT_JOBS = 1027;

    CPropPageTerraform();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void SetSpinRanges() override;
    BOOL FillReferenceCombos() override;
    void LoadMembers(const CTerraformRecord& record) override;
    void StoreMembers(CTerraformRecord& record) override;
    void MakeDefaultTable() override;
    void AfterRead(const CVersionRecord& version) override;
    void RenumberRecord(CTerraformRecord& record, std::uint32_t tag, int deleted) override;
    void RenumberMembers(std::uint32_t tag, int deleted) override;
    int OnPageRequest(UINT code, CDataRequest* request) override;

private:
    // The jobs whose built-in definition changes the terrain, with their index as item data.
    int FillJobsFiltered(CDataRequest* request);
    // Older files knew ten jobs: the airfield, radar and outpost take entries 9 to 11.
    void UpgradeTenJobs();

    int m_nTechPos = 0;
    int m_nTurns = 1;
    // The required goods as entry indices (-1 none); their combos list only some goods, so
    // the position of a good is looked up in the combo when it is shown.
    int m_nResource1 = -1;
    int m_nResource2 = -1;
    CRecordText m_strQuendexKey;
    CRecordText m_strOrderText;
};
