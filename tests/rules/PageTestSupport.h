#pragma once
// Driving rules pages on screen (offscreen): the user's clicks and choices, the name dialog,
// and a sheet read from hand-made sections and shown on one tab.
#include "Button.h"
#include "ComboBox.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"
#include "ScriptedDriver.h"

#include "../platform/ui/Shots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rules_test
{
// The code-page bytes of a UI text, as a record holds them.
inline std::string Cp(const std::string& utf8)
{
    CRecordText text;
    EXPECT_TRUE(CRecordText::FromUiText(utf8, text)) << utf8;
    return text.Bytes();
}

inline void Click(CWnd& wnd, UINT id)
{
    qobject_cast<QAbstractButton*>(wnd.GetDlgItem(id)->GetSafeHwnd())->click();
}

// The user picks entry i of a combo.
inline void Choose(CWnd& page, UINT comboId, int i)
{
    auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(comboId)->GetSafeHwnd());
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// The user selects row i of a list box.
inline void ChooseRow(CWnd& page, UINT id, int i)
{
    qobject_cast<QListWidget*>(page.GetDlgItem(id)->GetSafeHwnd())->setCurrentRow(i);
}

inline std::vector<std::string> Items(CWnd& page, UINT comboId)
{
    std::vector<std::string> out;
    auto* c = dynamic_cast<CComboBox*>(page.GetDlgItem(comboId));
    for (int i = 0; i < c->GetCount(); ++i)
        out.push_back(c->GetLBText(i));
    return out;
}

// Answers the next name dialog with typed (OK), or cancels it; caption checked when given.
inline void AnswerName(CScriptedDriver& driver, const std::string& typed, bool ok = true,
                       const std::string& caption = {})
{
    driver.ExpectDialog(
        [typed, ok, caption](CDialog& dlg)
        {
            if (!caption.empty())
            {
                EXPECT_EQ(caption, dlg.GetWindowText());
            }
            dlg.GetDlgItem(1523)->SetWindowText(typed);
            if (ok)
                dlg.SendMessage(WM_COMMAND, IDOK);
            return ok ? IDOK : IDCANCEL;
        });
}

// The requests and notices the sheet passed on to the document, of one code.
inline std::vector<std::pair<std::uint32_t, std::int32_t>> Asked(const FakeRulesDocument& doc, UINT code)
{
    std::vector<std::pair<std::uint32_t, std::int32_t>> out;
    for (const auto& a : doc.asked)
        if (a.code == code)
            out.emplace_back(a.tag, a.index);
    return out;
}

// A rules sheet over a document of the given kind, its sections read from bytes. With
// kMustApply the sheet must take the changes when it closes.
template <class Document = FakeRulesDocument, bool kMustApply = false> struct BasicSheetFixture
{
    explicit BasicSheetFixture(const std::vector<std::uint8_t>& bytes,
                               const CVersionRecord& version = CVersionRecord())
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
                const BOOL applied = sheet.ApplyChanges(TRUE);
                if (kMustApply)
                {
                    EXPECT_TRUE(applied);
                }
                return IDOK;
            });
        sheet.DoModal();
    }
    std::vector<std::uint8_t> Written(std::uint32_t bits) { return rules_test::Written(sheet, bits); }
    CScriptedDriver driver;
    Document doc;
    CPropSheetRules sheet;
};
using SheetFixture = BasicSheetFixture<>;
template <class Document = FakeRulesDocument> using AppliedSheetFixture = BasicSheetFixture<Document, true>;
} // namespace rules_test
