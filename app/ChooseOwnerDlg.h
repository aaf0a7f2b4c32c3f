#pragma once
// The choose-owner dialog: nobody, a barbarian tribe, a race or a player owns a tile or is the
// active player. The lists come from the document's data requests.
#include "DataRequest.h"
#include "Dialog.h"
#include "MapOwner.h"

#include <string>

class CChooseOwnerDlg : public CDialog
{
public:
    enum
    {
        IDD = 192
    };
    explicit CChooseOwnerDlg(CWnd* pParent = nullptr);

    void SetOwner(const CMapOwner& owner) { m_owner = owner; }
    // Kind (OWNER_NONE .. OWNER_PLAYER) that cannot be chosen.
    void DisableMode(int kind);
    void SetCaption(UINT id);
    void SetDocument(IDataRequestTarget* document) { m_pDocument = document; }
    const CMapOwner& GetOwner() const { return m_owner; }

    BOOL OnInitDialog() override;
    // With a kind whose list has no valid selection the dialog stays open; a kind whose list is
    // disabled returns the given owner unchanged.
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnKindClicked();
    void EnableKinds();
    BOOL IsDisabled(int kind) const { return (m_nDisabled >> kind) & 1; }

    int m_nKind = OWNER_NONE;
    int m_nTribeSel = 75;
    int m_nRaceSel = 0;
    int m_nPlayerSel = 0;
    BYTE m_nDisabled = 0;
    IDataRequestTarget* m_pDocument = nullptr;
    CMapOwner m_owner;
    std::string m_strCaption;
};
