// The seams by which the code below the windows reaches them: its reports show through the
// modal driver in force, and its fill requests add items to combos and lists as sinks.
#include "ComboBox.h"
#include "ListBox.h"
#include "MessageBox.h"
#include "ScriptedDriver.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace
{
class CRecordingReporter : public IMessageReporter
{
public:
    int Report(const MessageBoxCall& call) override
    {
        calls.push_back(call);
        return IDNO;
    }
    std::vector<MessageBoxCall> calls;
};

// Installs a reporter for the scope of the object (null: none).
class CReporterScope
{
public:
    explicit CReporterScope(IMessageReporter* reporter) : m_previous(vorn::SetMessageReporter(reporter)) {}
    ~CReporterScope() { vorn::SetMessageReporter(m_previous); }

private:
    IMessageReporter* m_previous;
};
} // namespace

TEST(ReportSeam, ReportsReachTheDriverInForceWithTheirIds)
{
    CScriptedDriver driver;
    driver.ExpectMessage(2050, IDOK).ExpectMessage(2051, IDCANCEL).ExpectMessageText("plain", IDNO);
    EXPECT_EQ(vorn::ReportMessage(2050, MB_ICONERROR), IDOK);
    EXPECT_EQ(vorn::ReportMessageFormat(2051, {"art/x.pcx"}, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(vorn::ReportMessage("plain text", MB_YESNO), IDNO);
    ASSERT_EQ(driver.Shown().size(), 3u);
    EXPECT_EQ(driver.Shown()[0].type, MB_ICONERROR);
    EXPECT_EQ(driver.Shown()[0].text, vorn::LoadResString(2050));
    EXPECT_EQ(driver.Shown()[1].text, vorn::FormatMessageId(2051, {"art/x.pcx"}));
    EXPECT_NE(driver.Shown()[1].text.find("art/x.pcx"), std::string::npos);
    EXPECT_EQ(driver.Shown()[2].stringId, 0u);
}

TEST(ReportSeam, TheInstalledReporterDecidesAndNoneAnswersTheDefault)
{
    CScriptedDriver driver; // expects nothing: no report may reach it
    {
        CRecordingReporter own;
        CReporterScope scope(&own);
        EXPECT_EQ(vorn::ReportMessagePrintf(2055, {std::string("f.qrz")}, MB_YESNO), IDNO);
        ASSERT_EQ(own.calls.size(), 1u);
        EXPECT_EQ(own.calls[0].stringId, 2055u);
        EXPECT_EQ(own.calls[0].text, vorn::FormatPrintfId(2055, {std::string("f.qrz")}));
    }
    {
        CReporterScope none(nullptr);
        EXPECT_EQ(vorn::ReportMessage(2048, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2), IDRETRY);
        EXPECT_EQ(vorn::ReportMessage(2048, MB_YESNO | MB_DEFBUTTON2), IDNO);
        EXPECT_EQ(vorn::ReportMessage(2048, MB_RETRYCANCEL), IDRETRY);
    }
    EXPECT_TRUE(driver.Shown().empty());
}

TEST(ItemSink, BoxesTakeTextAndDataAtTheIndexTheyReturn)
{
    QComboBox comboWidget;
    comboWidget.setProperty("sorted", true);
    CComboBox combo;
    ASSERT_TRUE(combo.Attach(&comboWidget));
    QListWidget listWidget;
    CListBox list;
    ASSERT_TRUE(list.Attach(&listWidget));
    for (IItemSink* sink : {static_cast<IItemSink*>(&combo), static_cast<IItemSink*>(&list)})
    {
        EXPECT_EQ(sink->AddItem("罗马", 4), 0);
        EXPECT_EQ(sink->AddItem("希腊", -7), sink == &combo ? 0 : 1);
    }
    // The sorted combo put the second item first; the data went with each text.
    ASSERT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetItemData(combo.FindStringExact(-1, "罗马")), 4);
    EXPECT_EQ(combo.GetItemData(combo.FindStringExact(-1, "希腊")), -7);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetText(1), "希腊");
    EXPECT_EQ(list.GetItemData(0), 4);
    EXPECT_EQ(list.GetItemData(1), -7);
    // A box without a window adds nothing.
    CComboBox noWindow;
    EXPECT_EQ(static_cast<IItemSink&>(noWindow).AddItem("x", 1), CB_ERR);
}
