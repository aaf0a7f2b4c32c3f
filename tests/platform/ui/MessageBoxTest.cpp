/*
 * Checks how message texts are made and how message boxes are answered. Strings are looked up by
 * number and filled with arguments, and either a number or a finished text goes to AfxMessageBox.
 * A scripted driver must be given its answers before the boxes are asked for.
 */
#include "MessageBox.h"
#include "ScriptedDriver.h"
#include "StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, KeepsTrailingSpaceAndChineseText)
{
    EXPECT_EQ(vorn::LoadResString(2048), "错误: 不能打开正在读取的文件 ");
    EXPECT_FALSE(vorn::HasResString(1));
    EXPECT_EQ(vorn::LoadResString(1), "");
}

TEST(FormatMessage, NumberedArgumentsAreNeverFormats)
{
    // The argument's own %1 and %s come through untouched because inserted text is not scanned
    // again.
    EXPECT_EQ(vorn::FormatMessageText("保存到%1?", {"a%1%s.qrz"}), "保存到a%1%s.qrz?");
    EXPECT_EQ(vorn::FormatMessageText("%2-%1-%3", {"x", "y"}), "y-x-%3");
}

TEST(FormatPrintf, TypedArgumentsAndLeftovers)
{
    struct Case
    {
        const char* format;
        std::vector<vorn::PrintfArg> args;
        const char* expected;
    } cases[] = {
        {"%s 是只读的", {std::string("/a/%d.qrz")}, "/a/%d.qrz 是只读的"},
        {"%d%%", {42LL}, "42%"},
        {"%03d|%x", {7LL, 255LL}, "007|ff"},
        {"%d", {std::string("x")}, "%d"}, // wrong kind is left as it stands
        {"%s and %s", {std::string("one")}, "one and %s"},
        {"trailing %", {}, "trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vorn::FormatPrintf(c.format, c.args), c.expected) << c.format;
}

TEST(MessageBoxSeam, ScriptedDriverAnswersInOrder)
{
    CScriptedDriver driver;
    driver.ExpectMessage(2050, IDOK).ExpectMessageText("只读", IDCANCEL);
    EXPECT_EQ(AfxMessageBox(2050, MB_ICONERROR), IDOK);
    EXPECT_EQ(AfxMessageBox(vorn::FormatPrintfId(2055, {std::string("f.qrz")}), MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(driver.Shown().size(), 2u);
    EXPECT_EQ(driver.Shown()[0].type, MB_ICONERROR);
}

TEST(MessageBoxSeam, SilentDriverAnswersDefaultButton)
{
    // The second button of Abort, Retry, Ignore is Retry; without a default flag the first one,
    // Yes, answers.
    EXPECT_EQ(AfxMessageBox(2048, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2), IDRETRY);
    EXPECT_EQ(AfxMessageBox(2048, MB_YESNOCANCEL), IDYES);
}
