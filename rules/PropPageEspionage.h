#pragma once
// The rules page of the diplomat and spy missions (ESPN): nine default missions, renamed and
// edited but neither added nor deleted, and the base costs that older files lacked.
#include "EspionageRecord.h"
#include "RulesPage.h"

class CPropPageEspionage : public CRulesPage<CEspionageRecord>
{
public:
    enum
    {
        IDD = 153
    };
    static constexpr int kMaxMissions = 9;
    // "设立使馆\n侦查城市\n..."
    static constexpr UINT IDS_DEFAULT_MISSIONS = 1025;
    static constexpr int kMinCost = 0, kMaxCost = 1000;

    CPropPageEspionage();

    // The table: one default mission for each name of the default string.
    void MakeDefaultMissions();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void SetSpinRanges() override;
    void LoadMembers(const CEspionageRecord& record) override;
    void StoreMembers(CEspionageRecord& record) override;
    void MakeDefaultTable() override { MakeDefaultMissions(); }
    void AfterRead(const CVersionRecord& version) override;

private:
    int m_nDiplomats = 0;
    int m_nSpies = 0;
    CRecordText m_strDescription;
    CRecordText m_strQuendexKey;
    int m_nBaseCost = 0;
};
