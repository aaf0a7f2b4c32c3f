/*
 * Supplies a dialog with world sizes through the document's data requests, and works its controls
 * by id. Click and Pick act as the user would, while Items and Selected read a combo back.
 */
#pragma once
// A map on a fake document whose world sizes have names, for the world settings dialog; and
// the user's actions on a dialog's controls.
#include "ComboBox.h"
#include "Dialog.h"
#include "MapTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>

#include <string>
#include <vector>

class CSettingsDoc : public CFakeDoc
{
public:
    struct Size
    {
        const char* name;
        int width, height;
    };
    explicit CSettingsDoc(
        const std::vector<Size>& sizes = {
            {"微小", 40, 24}, {"小", 60, 40}, {"标准", 80, 50}, {"大", 100, 70}, {"巨大", 130, 90}})
    {
        // Sizes and names are filled in the same order, so combo item i belongs to record i.
        worldSizes.clear();
        for (const Size& s : sizes)
        {
            CWorldSizeRecord w;
            w.m_width = s.width;
            w.m_height = s.height;
            w.m_playerCount = 8;
            w.m_startDistance = 6;
            worldSizes.push_back(w);
            names.emplace_back(s.name);
        }
    }
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        // Only a world-size fill with a sink is answered and logged here; other requests go to the
        // base class.
        if (code == WMU_FILLCOMBO && r->GetTag() == tag::WSIZ && r->GetSink())
        {
            fills.push_back(asker);
            for (const std::string& n : names)
                r->GetSink()->AddItem(n, 0);
            return 1;
        }
        return CFakeDoc::DataRequest(code, r, asker);
    }
    std::vector<std::string> names;
    std::vector<int> fills; // the asker of each world-size fill
};

inline void Click(CDialog& dlg, UINT id)
{
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id)->GetSafeHwnd())->click();
}

// The user chooses item index of a combo.
inline void Pick(CDialog& dlg, UINT id, int index)
{
    auto* box = qobject_cast<QComboBox*>(dlg.GetDlgItem(id)->GetSafeHwnd());
    box->setCurrentIndex(index);
    // Qt does not emit activated when the index is set from code, so it is sent by hand, even if
    // the index was already current.
    emit box->activated(index);
}

inline std::vector<std::string> Items(CDialog& dlg, UINT id)
{
    std::vector<std::string> out;
    auto* combo = dlg.GetDlgItemAs<CComboBox>(id);
    for (int i = 0; combo && i < combo->GetCount(); ++i)
        out.push_back(combo->GetLBText(i));
    return out;
}

inline int Selected(CDialog& dlg, UINT id)
{
    auto* combo = dlg.GetDlgItemAs<CComboBox>(id);
    // A missing combo gives -2, distinct from the -1 of an empty selection.
    return combo ? combo->GetCurSel() : -2;
}
