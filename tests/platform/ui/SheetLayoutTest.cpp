// The sheet's size, its tab rows and its page keys, driven on real widgets.
#include "Edit.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "PropertySheetTabs.h"
#include "ScriptedDriver.h"
#include "Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// A page whose layout asks for a given size; counts how often its layout is built.
class CSizedPage : public CPropertyPage
{
public:
    // The layout lambda captures by value, so it stays usable after the constructor returns;
    // `builds` and `log` are plain pointers whose targets must outlive the page.
    CSizedPage(UINT id, const std::string& caption, QSize size, int* builds, Log* log = nullptr)
        : CPropertyPage(id), m_name(caption), m_log(log)
    {
        SetLayout(
            [caption, size, builds, id](QWidget* w)
            {
                // Runs for a measuring build as well as for the build of a page's real window, so
                // the tests state their counts as a sum of both.
                ++*builds;
                w->setWindowTitle(QString::fromStdString(caption));
                auto* l = new QVBoxLayout(w);
                auto* e = new QLineEdit(w);
                // Edit() asks for the same number, so the two offsets of 1000 must change
                // together: page 1301 gets an edit named IDC_2301.
                e->setObjectName(QString("IDC_%1").arg(id + 1000));
                l->addWidget(e);
                auto* filler = new QLabel(w);
                // The fixed minimum goes on a filler below the edit, so the whole page comes out
                // larger than `size`. That is why the tests compare with EXPECT_GE or
                // MeasuredSize() and not with `size` itself.
                filler->setMinimumSize(size);
                l->addWidget(filler);
            });
    }
    // The note comes before the refusal, so a refused activation still leaves "set" in the log.
    BOOL OnSetActive() override
    {
        Note("set");
        return m_refuse ? FALSE : CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Note("kill");
        return CPropertyPage::OnKillActive();
    }
    // Needs the page's window, so call it on a page that has been activated in a running sheet.
    QWidget* Edit() { return GetDlgItem(GetTemplateId() + 1000)->GetSafeHwnd(); }
    bool m_refuse = false;

private:
    void Note(const char* what)
    {
        if (m_log)
            m_log->push_back(m_name + ":" + what);
    }
    std::string m_name;
    // Not owned. Null, the default, turns the notes off.
    Log* m_log;
};

QSize SheetSize(CPropertySheet& sheet)
{
    return sheet.GetSafeHwnd()->size();
}

VornSheetTabs* Tabs(CPropertySheet& sheet)
{
    return sheet.GetSafeHwnd()->findChild<VornSheetTabs*>();
}

// Key tests need this first: without an active window QApplication::focusWidget() may be null and
// there is nothing to send keys to. Returns false when the wait times out.
bool Activate(CPropertySheet& sheet)
{
    QWidget* w = sheet.GetSafeHwnd();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// The seventeen captions run from two to six characters, so the tabs differ in width and the rows
// break unevenly. The loops below use a literal 17, which must match this list.
const char* const kRulesCaptions[] = {"市民",         "Vorn", "科技", "战斗经验", "文化设施", "难度等级",
                                      "外交官与间谍", "时代", "风格", "综合设置", "政体",     "建筑和奇迹",
                                      "自然资源",     "地形", "单位", "工人工作", "世界大小"};
} // namespace

TEST(SheetLayout, TakesTheLargestPageOnceAndNeverGrows)
{
    // The counter and the pages are declared before the sheet, so they are destroyed after it and
    // its page pointers stay valid throughout.
    int builds = 0;
    CSizedPage small(1101, "小", QSize(200, 100), &builds);
    CSizedPage big(1102, "大", QSize(520, 180), &builds);
    CSizedPage tall(1103, "高", QSize(240, 360), &builds);
    CPropertySheet sheet;
    sheet.AddPage(&small);
    sheet.AddPage(&big);
    sheet.AddPage(&tall);
    CScriptedDriver driver;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            // Each kind measured once, only the start page made.
            EXPECT_EQ(3 + 1, builds);
            EXPECT_EQ(nullptr, big.GetSafeHwnd());
            EXPECT_EQ(nullptr, tall.GetSafeHwnd());
            auto* stack = sheet.GetSafeHwnd()->findChild<QStackedWidget*>();
            // A plain check with ADD_FAILURE is used because ASSERT macros return void and this
            // callback must return a dialog result. Returning IDCANCEL also ends the modal loop
            // instead of leaving the test hanging.
            if (!stack)
            {
                ADD_FAILURE() << "no page stack";
                return IDCANCEL;
            }
            // The page area is the largest page, no more.
            QSize largest =
                small.MeasuredSize().expandedTo(big.MeasuredSize()).expandedTo(tall.MeasuredSize());
            // expandedTo takes the larger width and the larger height separately: 520 comes from
            // `big` and 360 from `tall`, so the area is bigger than either of those pages asked
            // for.
            EXPECT_GE(largest.width(), 520);
            EXPECT_GE(largest.height(), 360);
            EXPECT_EQ(largest, stack->contentsRect().size());
            QSize first = SheetSize(sheet);
            // The order visits pages 1 and 2 for the first time and then goes back to pages
            // already made, so growth on creation and growth on return would both show up.
            for (int i : {1, 2, 0, 2, 1})
            {
                SCOPED_TRACE(i);
                EXPECT_TRUE(sheet.SetActivePage(i));
                // Qt posts layout requests as events; without this the size could be read before a
                // pending relayout had changed it.
                QCoreApplication::processEvents();
                EXPECT_EQ(first, SheetSize(sheet));
                QWidget* page = sheet.GetPage(i)->GetSafeHwnd();
                EXPECT_GE(page->width(), page->minimumSizeHint().width());
                EXPECT_GE(page->height(), page->minimumSizeHint().height());
            }
            // Five activations add just two builds, since the start page already had its window
            // and a revisited page keeps its own.
            EXPECT_EQ(3 + 3, builds); // the page windows came when they were activated
            return IDCANCEL;
        });
    sheet.DoModal();
    driver.ExpectDialog(
        [&](CDialog&)
        {
            // The count runs on from the first showing: 6 so far, plus one new window for the
            // start page.
            EXPECT_EQ(3 + 3 + 1, builds); // a new showing measures nothing again
            return IDCANCEL;
        });
    sheet.DoModal();
}

TEST(SheetLayout, SeventeenTabsWrapIntoRowsAndAllShow)
{
    int builds = 0;
    std::vector<std::unique_ptr<CSizedPage>> pages;
    CPropertySheet sheet;
    for (int i = 0; i < 17; ++i)
    {
        // The sheet is given raw page addresses. Holding the pages through unique_ptr keeps those
        // addresses fixed while the vector grows.
        pages.push_back(std::make_unique<CSizedPage>(1200 + i, kRulesCaptions[i], QSize(380, 200), &builds));
        sheet.AddPage(pages.back().get());
    }
    CScriptedDriver driver;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            VornSheetTabs* tabs = Tabs(sheet);
            if (!tabs || tabs->Count() != 17)
            {
                ADD_FAILURE() << "no tabs for the seventeen pages";
                return IDCANCEL;
            }
            EXPECT_GT(tabs->RowCount(), 1);
            // The strip must be exactly as high as its wrapped rows need at the width it really
            // has; less would cut off a row, more would leave a gap.
            EXPECT_EQ(tabs->heightForWidth(tabs->width()), tabs->height());
            auto* stack = sheet.GetSafeHwnd()->findChild<QStackedWidget*>();
            // All the pages ask for the same size, so page 0 stands for the largest. The extra tab
            // rows must add to the sheet's height and not be taken from the page area.
            EXPECT_EQ(pages[0]->MeasuredSize().height(), stack->contentsRect().height());
            // Reads every rectangle afresh on each call, because selecting a tab can move the
            // rows.
            auto check = [&](int selected)
            {
                int bottom = 0;
                for (int i = 0; i < 17; ++i)
                {
                    QRect r = tabs->TabRect(i);
                    EXPECT_EQ(kRulesCaptions[i], tabs->TabText(i).toStdString());
                    EXPECT_TRUE(tabs->rect().contains(r)) << i;
                    // The tab must be at least as wide as its caption in the strip's own font, so
                    // no text is cut short.
                    EXPECT_GE(r.width(), tabs->fontMetrics().horizontalAdvance(tabs->TabText(i))) << i;
                    // Starting j below i compares each pair of tabs once.
                    for (int j = 0; j < i; ++j)
                        EXPECT_FALSE(r.intersects(tabs->TabRect(j))) << i << " " << j;
                    // Hit testing must agree with the geometry, as the click further down aims at
                    // a tab's centre.
                    EXPECT_EQ(i, tabs->TabAt(r.center()));
                    // QRect::bottom() is top + height - 1. Both sides of the comparison below use
                    // it, so that offset cancels out.
                    bottom = std::max(bottom, r.bottom());
                }
                // The selected tab's row lies next to the page.
                EXPECT_EQ(bottom, tabs->TabRect(selected).bottom());
            };
            check(0);
            SaveShot(sheet.GetSafeHwnd(), "sheet-seventeen-tabs");
            // A click on a tab of another row selects it and brings its row down.
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->TabRect(16).center());
            // The sheet's active page and the strip's highlighted tab are separate values, so both
            // are checked after the click.
            EXPECT_EQ(16, sheet.GetActiveIndex());
            EXPECT_EQ(16, tabs->CurrentIndex());
            check(16);
            return IDCANCEL;
        });
    sheet.DoModal();
}

TEST(SheetLayout, CtrlKeysSwitchPagesAndWrap)
{
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int expect;
    };
    // The steps build on each other, each starting from the page the last one left: 0, 1, 2, 0, 2,
    // 1, 0, 2, 2. Inserting or reordering a row changes the results expected after it. Shift+Tab
    // is listed under two keys because Qt can report it as Key_Backtab.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_Tab, Qt::ControlModifier, 0}, // wraps
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 2},
        {Qt::Key_Tab, Qt::NoModifier, 2}, // plain Tab moves the focus only
    };
    int builds = 0;
    CSizedPage a(1301, "甲", QSize(100, 50), &builds);
    CSizedPage b(1302, "乙", QSize(100, 50), &builds);
    CSizedPage c(1303, "丙", QSize(100, 50), &builds);
    CPropertySheet sheet;
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    CScriptedDriver driver;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            if (!Activate(sheet))
            {
                ADD_FAILURE() << "the sheet window did not become active";
                return IDCANCEL;
            }
            for (const Step& s : steps)
            {
                SCOPED_TRACE(s.expect);
                auto* page = static_cast<CSizedPage*>(sheet.GetActivePage());
                // Focus goes to the active page's own edit before every key, since the previous
                // step may have switched pages.
                page->Edit()->setFocus();
                // The key goes to the focused control and not to the sheet, so it has to get from
                // inside a page to the page switching, as a real key press would.
                QTest::keyClick(QApplication::focusWidget(), s.key, s.mods);
                EXPECT_EQ(s.expect, sheet.GetActiveIndex());
            }
            return IDCANCEL;
        });
    sheet.DoModal();
}

TEST(SheetLayout, PageKeysWorkWhateverControlHasTheFocus)
{
    // A page with the controls that take keys of their own.
    class CBusyPage : public CPropertyPage
    {
    public:
        CBusyPage() : CPropertyPage(1501)
        {
            SetLayout(
                [](QWidget* w)
                {
                    w->setWindowTitle("控件");
                    auto* l = new QVBoxLayout(w);
                    l->addWidget(new QPlainTextEdit(w));
                    auto* list = new QListWidget(w);
                    list->addItems({"一", "二", "三"});
                    l->addWidget(list);
                    auto* combo = new QComboBox(w);
                    combo->addItems({"甲", "乙"});
                    l->addWidget(combo);
                    l->addWidget(new QLineEdit(w));
                });
        }
    };
    CBusyPage busy;
    int builds = 0;
    CSizedPage other(1502, "乙", QSize(100, 50), &builds);
    CPropertySheet sheet;
    sheet.AddPage(&busy);
    sheet.AddPage(&other);
    CScriptedDriver driver;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            if (!Activate(sheet))
            {
                ADD_FAILURE() << "the sheet window did not become active";
                return IDCANCEL;
            }
            QWidget* page = busy.GetSafeHwnd();
            // These pointers are fetched once and used for all eight rounds, which relies on the
            // page keeping its window while the other page is active.
            std::vector<QWidget*> targets{page->findChild<QPlainTextEdit*>(), page->findChild<QListWidget*>(),
                                          page->findChild<QComboBox*>(), page->findChild<QLineEdit*>()};
            for (QWidget* target : targets)
                for (Qt::Key key : {Qt::Key_Tab, Qt::Key_PageDown})
                {
                    SCOPED_TRACE(target->metaObject()->className());
                    // The key of the previous round moved the sheet to page 1, so each round has
                    // to start by going back.
                    EXPECT_TRUE(sheet.SetActivePage(0));
                    target->setFocus();
                    QTest::keyClick(target, key, Qt::ControlModifier);
                    EXPECT_EQ(1, sheet.GetActiveIndex());
                }
            return IDCANCEL;
        });
    sheet.DoModal();
}

TEST(SheetLayout, RefusedPageLeavesTheOldOneActiveAndNeverDeactivatedTwice)
{
    int builds = 0;
    Log log;
    // The names are single ASCII letters because the loop at the end cuts each log entry at fixed
    // positions.
    CSizedPage a(1401, "A", QSize(100, 50), &builds, &log);
    CSizedPage b(1402, "B", QSize(100, 50), &builds, &log);
    CSizedPage c(1403, "C", QSize(100, 50), &builds, &log);
    b.m_refuse = true;
    CPropertySheet sheet;
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    CScriptedDriver driver;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            // B is asked only after A has been deactivated, so on refusal A has to be activated
            // again; the log below shows this as A:kill, B:set, A:set.
            EXPECT_FALSE(sheet.SetActivePage(1));
            EXPECT_EQ(0, sheet.GetActiveIndex());
            EXPECT_EQ(0, Tabs(sheet)->CurrentIndex());
            EXPECT_TRUE(a.IsWindowVisible());
            EXPECT_FALSE(b.IsWindowVisible());
            EXPECT_TRUE(sheet.SetActivePage(2));
            sheet.ApplyChanges(TRUE);
            // ApplyChanges(TRUE) has already ended the sheet, and a 0 here leaves its IDOK result
            // in place.
            return 0;
        });
    EXPECT_EQ(IDOK, sheet.DoModal());
    // The entries fall into four groups: A:set is the start, the next three are the refused change
    // to B, A:kill and C:set are the change to C, and C:kill comes from the final apply.
    EXPECT_EQ((Log{"A:set", "A:kill", "B:set", "A:set", "A:kill", "C:set", "C:kill"}), log);
    // No page is deactivated twice without an activation between.
    std::map<std::string, std::string> last;
    for (const std::string& e : log)
    {
        std::string page = e.substr(0, 1), what = e.substr(2);
        // For a page's first entry the map supplies an empty string, so a first "kill" does not
        // count as a repeat.
        EXPECT_FALSE(what == "kill" && last[page] == "kill") << e;
        last[page] = what;
    }
}
