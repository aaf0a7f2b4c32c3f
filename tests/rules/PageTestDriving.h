#pragma once
// Driving a rules page as the user does, and a sheet shown on one tab over a fake document.
#include "ComboBox.h"
#include "Dialog.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"
#include "ScriptedDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>

namespace rules_test
{
// The user picks item i of a drop-down list.
inline void Choose(CWnd& page, UINT id, int i)
{
    auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id)->GetSafeHwnd());
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// The user selects row i of a list box.
inline void ChooseRow(CWnd& page, UINT id, int i)
{
    qobject_cast<QListWidget*>(page.GetDlgItem(id)->GetSafeHwnd())->setCurrentRow(i);
}

inline void Click(CWnd& wnd, UINT id)
{
    qobject_cast<QAbstractButton*>(wnd.GetDlgItem(id)->GetSafeHwnd())->click();
}

// The name dialog answered with OK and the given name.
inline void ExpectName(CScriptedDriver& driver, const std::string& caption, const std::string& name)
{
    driver.ExpectDialog(
        [caption, name](CDialog& dlg)
        {
            EXPECT_EQ(caption, dlg.GetWindowText());
            dlg.GetDlgItem(1523)->SetWindowText(name);
            dlg.SendMessage(WM_COMMAND, IDOK);
            return IDOK;
        });
}

// A rules sheet over a document of the given kind, its sections read from bytes.
template <class Document = FakeRulesDocument> struct SheetFixture
{
    explicit SheetFixture(const std::vector<std::uint8_t>& bytes = {}, const CVersionRecord& version = {})
    {
        sheet.SetDocument(&doc);
        CByteStream in(bytes);
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), version));
    }
    // Shows the sheet on tab; body runs while it is up; the close button then ends it.
    void Show(int tab, const std::function<void()>& body)
    {
        sheet.SetInitialPage(tab);
        driver.ExpectDialog(
            [&, tab](CDialog&)
            {
                EXPECT_EQ(tab, sheet.GetActiveIndex());
                body();
                EXPECT_TRUE(sheet.ApplyChanges(TRUE));
                return IDOK;
            });
        sheet.DoModal();
    }
    std::vector<std::uint8_t> Written(std::uint32_t bits)
    {
        CByteStream out;
        SectionMask m = SectionMask::None();
        m.Rules() = bits;
        sheet.WriteSections(out, m);
        return out.Data();
    }
    CScriptedDriver driver;
    Document doc;
    CPropSheetRules sheet;
};

// An item sink that keeps what it is given.
struct Items : IItemSink
{
    int AddItem(const std::string& text, std::intptr_t data) override
    {
        texts.push_back(text);
        datas.push_back(data);
        return static_cast<int>(texts.size()) - 1;
    }
    std::vector<std::string> texts;
    std::vector<std::intptr_t> datas;
};
} // namespace rules_test
