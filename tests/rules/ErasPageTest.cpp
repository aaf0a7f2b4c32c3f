// The eras page: at most four eras, renamed but neither added nor deleted, and the researcher
// titles kept as ticked slots that fill in order.
#include "PageTestSupport.h"
#include "PropPageEras.h"

using namespace rules_test;

namespace
{
// The position of the eras page in the sheet. Show opens the sheet there and checks GetActiveIndex
// against it before the body runs, so a change in the page order is caught there first.
constexpr int kTab = 7;
enum : UINT
{
    IDC_LIST = 1132,
    IDC_RENAME = 1133,
    IDC_DELETE = 1134,
    IDC_ADD = 1135,
    IDC_GROUP = 1506,
    IDC_QUENDEX = 1616,
};
// Slot i is the pair kTicks[i] and kNames[i]. The ids of the fifth pair lie outside the run of the
// first four, so the tables list each id where arithmetic would miss it.
constexpr UINT kTicks[] = {1507, 1509, 1511, 1513, 1378};
constexpr UINT kNames[] = {1508, 1510, 1512, 1514, 1361};

struct Era
{
    std::string name;
    std::string key;
    std::vector<std::string> researchers;
    std::int32_t trailing = 1;
};

SectionBytes Eras(const std::vector<Era>& eras)
{
    // The number of eras goes in as given, even above four, so a test can feed the page more eras
    // than it keeps.
    SectionBytes s(tag::ERAS, static_cast<std::int32_t>(eras.size()));
    for (const Era& e : eras)
    {
        // 264 is the size of the fields that follow it: 64 + 32 + 5 * 32 + 4 + 4. A changed field
        // width has to change this sum as well.
        s.U32(264).Text(Cp(e.name), 64).Text(e.key, 32);
        // Five name fields are written whatever the count; those past the researchers are empty. A
        // list of more than five names would lose the rest here while its full size still went
        // into the count.
        for (std::size_t i = 0; i < 5; ++i)
            s.Text(i < e.researchers.size() ? Cp(e.researchers[i]) : "", 32);
        s.U32(static_cast<std::uint32_t>(e.researchers.size())).U32(static_cast<std::uint32_t>(e.trailing));
    }
    return s;
}

// The first era carries a trailing value other than the struct's default of 1, so finding 7 after
// the edits proves that it was kept. The second has no researchers and serves to show a page of
// empty slots.
const std::vector<Era> kEras = {
    {"远古时代", "ERA_Old", {"哲人", "学者"}, 7},
    {"中世纪", "ERA_Mid", {}, 1},
};

std::vector<int> Ticks(CDialog& page)
{
    std::vector<int> out;
    for (UINT id : kTicks)
        out.push_back(static_cast<int>(page.IsDlgButtonChecked(id)));
    return out;
}

std::vector<bool> NamesEnabled(CDialog& page)
{
    std::vector<bool> out;
    for (UINT id : kNames)
        out.push_back(page.GetDlgItem(id)->IsWindowEnabled() != FALSE);
    return out;
}
} // namespace

TEST(ErasPage, AtMostFourErasAndTheTrailingValueKept)
{
    std::vector<Era> six;
    // The trailing values run from 40 to 45, so a value moved to another era would show in the
    // comparison of bytes.
    for (int i = 0; i < 6; ++i)
        six.push_back({"E" + std::to_string(i), "K", {"R"}, 40 + i});
    CPropPageEras page;
    EXPECT_TRUE(page.m_table.empty()); // no default eras
    const SectionBytes s = Eras(six);
    CByteStream in(s.bytes);
    page.ReadSection(in, Version(1, 0));
    ASSERT_EQ(4u, page.m_table.size());
    EXPECT_EQ("E3", page.m_table[3].m_name.Text());
    CByteStream out;
    page.WriteSection(out);
    // The count written is that of the eras kept, four, and the values 40 to 43 come back
    // unchanged.
    EXPECT_EQ(Eras({six[0], six[1], six[2], six[3]}).bytes, out.Data());
}

TEST(ErasPage, ResearcherSlotsFillInOrder)
{
    SheetFixture f(Eras(kEras).bytes);
    CPropPageEras& page = f.sheet.Eras();
    // The body runs inside the modal sheet, and Show applies the changes after it. The checks
    // below Show therefore see what closing the sheet stored.
    f.Show(kTab,
           [&]
           {
               EXPECT_FALSE(page.GetDlgItem(IDC_ADD)->IsWindowVisible());
               EXPECT_FALSE(page.GetDlgItem(IDC_DELETE)->IsWindowEnabled());
               EXPECT_EQ("远古时代", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 0}), Ticks(page));
               EXPECT_EQ("学者", page.GetDlgItemText(kNames[1]));
               EXPECT_EQ((std::vector<bool>{true, true, false, false, false}), NamesEnabled(page));
               // A tick is enabled once the slot before it is ticked: with two researchers the
               // third can be clicked, the fourth cannot.
               EXPECT_FALSE(page.GetDlgItem(kTicks[3])->IsWindowEnabled());
               SaveShot(f.sheet.GetSafeHwnd(), "rs1-eras");

               // Slots 1..3 ticked with A, an empty name and C store A and C.
               Click(page, kTicks[2]);
               EXPECT_GE(f.doc.modified, 1);
               page.GetDlgItem(kNames[0])->SetWindowText("A");
               page.GetDlgItem(kNames[1])->SetWindowText("");
               page.GetDlgItem(kNames[2])->SetWindowText("C");
               // Choosing another era stores the slots of the first. The second era has no
               // researchers, so the ticks must clear, and coming back has to rebuild them from
               // the record.
               Choose(page, IDC_LIST, 1);
               EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), Ticks(page));
               EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), NamesEnabled(page));
               Choose(page, IDC_LIST, 0);
               EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 0}), Ticks(page));
               // The empty second name was dropped and C moved up, which leaves two names for
               // three ticks.
               EXPECT_EQ("C", page.GetDlgItemText(kNames[1]));

               // Clearing slot 2 with slots 1..4 ticked clears 3 and 4; their names go.
               Click(page, kTicks[2]);
               // This click counts only because the one before ticked slot 3; Qt ignores a click
               // on a disabled button.
               Click(page, kTicks[3]);
               page.GetDlgItem(kNames[2])->SetWindowText("D");
               page.GetDlgItem(kNames[3])->SetWindowText("E");
               Click(page, kTicks[1]);
               EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0}), Ticks(page));
               EXPECT_EQ((std::vector<bool>{true, false, false, false, false}), NamesEnabled(page));
               EXPECT_FALSE(page.GetDlgItem(kTicks[2])->IsWindowEnabled());
               page.GetDlgItem(IDC_QUENDEX)->SetWindowText("ERA_Ancient");
           });
    const CEraRecord& r = page.m_table[0];
    EXPECT_EQ(1, r.GetResearcherNameCount());
    EXPECT_EQ("A", r.m_researcherNames[0].Text());
    // The slot given up holds an empty text, not the C stored there earlier.
    EXPECT_TRUE(r.m_researcherNames[1].IsEmpty());
    EXPECT_EQ("ERA_Ancient", r.m_quendexKey.Text());
    EXPECT_EQ(7, r.m_trailingValue);
    EXPECT_TRUE(f.sheet.IsChanged());
    // The second era was shown in between, and showing it must not write anything of the first
    // into it.
    EXPECT_EQ("ERA_Mid", page.m_table[1].m_quendexKey.Text());
    EXPECT_EQ(1, f.doc.commits);
}

TEST(ErasPage, ATextTheCodePageCannotHoldIsRefused)
{
    SheetFixture f(Eras(kEras).bytes);
    CPropPageEras& page = f.sheet.Eras();
    f.Show(kTab,
           [&]
           {
               page.GetDlgItem(kNames[0])->SetWindowText("\xF0\x9F\x98\x80"); // outside GBK
               // The expected message is announced before the call that raises it, once for each
               // attempt.
               f.driver.ExpectMessage(IDS_DDX_CODEPAGE_TEXT);
               EXPECT_FALSE(f.sheet.SetActivePage(0));
               // A tick click that fails its validation puts the ticks back.
               f.driver.ExpectMessage(IDS_DDX_CODEPAGE_TEXT);
               // The click would clear slot 2, but the bad text in slot 1 stops the store, so the
               // tick has to return to match the record.
               Click(page, kTicks[1]);
               EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 0}), Ticks(page));
               // Show still applies the sheet after the body, so the text must be valid again by
               // then or the names would not be stored.
               page.GetDlgItem(kNames[0])->SetWindowText("贤者");
           });
    // The record holds code-page bytes and the controls UTF-8, so the expected name goes through
    // Cp first.
    EXPECT_EQ(Cp("贤者"), page.m_table[0].m_researcherNames[0].Text());
    EXPECT_EQ(2, page.m_table[0].GetResearcherNameCount());
}

TEST(ErasPage, RenameAndNoEraAfterAReset)
{
    SheetFixture f(Eras(kEras).bytes);
    CPropPageEras& page = f.sheet.Eras();
    f.Show(kTab,
           [&]
           {
               AnswerName(f.driver, "中世纪", true, "重命名");
               // The name typed belongs to the second era, so the rename is refused with this
               // message and the list stays as it was.
               f.driver.ExpectMessage(363);
               Click(page, IDC_RENAME);
               AnswerName(f.driver, "古典时代");
               Click(page, IDC_RENAME);
               EXPECT_EQ((std::vector<std::string>{"古典时代", "中世纪"}), Items(page, IDC_LIST));
               // The commands are sent directly because the delete button is disabled and the add
               // button hidden, which rules out a click.
               page.SendMessage(WM_COMMAND, IDC_DELETE); // does nothing
               page.SendMessage(WM_COMMAND, IDC_ADD);
           });
    ASSERT_EQ(2u, page.m_table.size());
    EXPECT_EQ(Cp("古典时代"), page.m_table[0].m_name.Text());
    EXPECT_TRUE(Asked(f.doc, WMU_ENTRYDELETED).empty());
    EXPECT_TRUE(Asked(f.doc, WMU_ENTRYADDED).empty());

    f.sheet.ResetAllSections();
    f.Show(kTab,
           [&]
           {
               EXPECT_EQ(0, page.GetDlgItemAs<CComboBox>(IDC_LIST)->GetCount());
               // The UINT{} casts give the list a single element type; without them the mix of
               // enumerators and UINT values would not compile.
               for (UINT id : {UINT{IDC_RENAME}, UINT{IDC_QUENDEX}, kTicks[0], kNames[0], kTicks[1]})
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
           });
}
