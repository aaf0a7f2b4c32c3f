#pragma once
// The rules page of the eras (ERAS): at most four eras, renamed and edited but neither added
// nor deleted, each with up to five researcher titles kept as ticked slots filled in order.
#include "EraRecord.h"
#include "RulesPage.h"

#include <array>

class CPropPageEras : public CRulesPage<CEraRecord>
{
public:
    enum
    {
        IDD = 141
    };
    static constexpr int kMaxEras = 4;
    static constexpr int kSlots = CEraRecord::kMaxResearcherNames;

    CPropPageEras();

    // A click on the tick box of a researcher slot.
    void OnResearcherCheck();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ResetMembers() override;
    void LoadMembers(const CEraRecord& record) override;
    void StoreMembers(CEraRecord& record) override;
    void AfterRead(const CVersionRecord& version) override;
    void UpdateDependentControls() override;

private:
    // Clears a tick whose previous slot is not ticked, then shows the slots and their enabling.
    void UpdateResearcherControls();

    struct Slot
    {
        int ticked = 0;
        CRecordText name;
    };
    std::array<Slot, kSlots> m_slots{};
    CRecordText m_strQuendexKey;
};
