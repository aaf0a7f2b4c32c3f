#pragma once
// The rules page of the races (RACE): at most 32, the first with race number 0 being the
// barbarians, whose city names are the names of the barbarian tribes. The other races are
// numbered 1, 2, ... in table order.
#include "RaceRecord.h"
#include "RulesPage.h"

class CGameRecord;

class CPropPageRaces : public CRulesPage<CRaceRecord>
{
public:
    enum
    {
        IDD = 169
    };
    static constexpr int kMaxRaces = 32;

    CPropPageRaces();

    int OnQuerySiblings(UINT code, CDataRequest* request) override;

    // The barbarian entry (the first with race number 0), or null.
    const CRaceRecord* Barbarians() const;

protected:
    void LoadMembers(const CRaceRecord&) override {}
    void StoreMembers(CRaceRecord&) override {}
    void AfterRead(const CVersionRecord&) override;
    void UpdateDependentControls() override;
    int OnPageRequest(UINT code, CDataRequest* request) override;
    void RenumberRecord(CRaceRecord& record, std::uint32_t tag, int deleted) override;

private:
    // Every race but the barbarians numbered 1, 2, ... in table order.
    void NumberRaces();
    // The races with a race number, with their indices as item data; only playable ones when
    // playableOnly (asks the scenario for its GAME record).
    int FillRaces(CDataRequest* request, bool playableOnly);
    int AnswerRaceRequest(UINT code, CDataRequest* request);
};
