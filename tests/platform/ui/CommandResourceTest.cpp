// The menu / accelerator / toolbar text format and the program's own menu resources.
#include "MenuResource.h"

#include <QKeySequence>

#include <gtest/gtest.h>

namespace
{
// Each text breaks one rule of the format, and the parser must refuse it with a message that names
// the line, counted from 1.
TEST(CommandResources, MalformedTextsFailWithTheLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // A block left open is reported one past the last line: the first text has three lines, so the
    // error says 4. In 12x the number must be read whole, and an item id of 0 counts as no id.
    const Case cases[] = {
        {"menu 1\n  popup A\n    item 5 x\n", "line 4: block not closed at the end"},
        {"menu\n", "line 1: expected a block id"},
        {"menu 12x\n", "line 1: expected a block id"},
        {"bar 3\n", "line 1: unknown block"},
        {"menu 1\n  item x Text\nend\n", "line 2: item without id"},
        {"menu 1\n  item 0 Text\nend\n", "line 2: item without id"},
        {"menu 1\n  popup\nend\n", "line 2: popup without text"},
        {"accel 1\n  Ctrl+N\nend\n", "line 2: expected <key> <id>"},
        {"accel 1\n  Ctrl+N 5 6\nend\n", "line 2: expected <key> <id>"},
        {"toolbar 1\n  new 5\nend\n", "line 2: expected <id> <icon>"},
        {"menu 1\n  wibble\nend\n", "line 2: unknown menu line"},
    };
    for (const Case& c : cases)
    {
        // A fresh result for each case, so nothing parsed from an earlier text can carry over.
        MenuResources r;
        std::string error;
        EXPECT_FALSE(vorn::ParseMenuResources(c.text, r, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(CommandResources, NestedPopupsFlagsAndEscapes)
{
    MenuResources r;
    std::string error;
    ASSERT_TRUE(vorn::ParseMenuResources(
        "# comment\nmenu 7\n popup 文件(&F)\n  item 1 grayed 新建\\tCtrl+N\n  separator\n"
        "  popup 子\n   item 2 a\\\\b\n  end\n end\nend\n"
        "accel 7\n Shift+Tab 2\nend\ntoolbar 7\n 1 new\n separator\nend\n",
        r, &error))
        << error;
    ASSERT_EQ(r.menus.size(), 1u);
    const MenuItemRes& file = r.menus[0].second.at(0);
    // The item, the separator and the inner popup. Two end lines follow the inner item, one for
    // each popup, and the third closes the menu.
    ASSERT_EQ(file.children.size(), 3u);
    EXPECT_EQ(file.children[0].text, "新建\tCtrl+N");
    EXPECT_TRUE(file.children[0].grayed);
    EXPECT_TRUE(file.children[1].separator);
    EXPECT_EQ(file.children[2].children.at(0).text, "a\\b");
    EXPECT_EQ(r.accels.at(0).second.at(0).key, "Shift+Tab");
    // The separator counts as an entry beside the button.
    EXPECT_EQ(r.toolbars.at(0).second.size(), 2u);
}

TEST(CommandResources, MainMenuCarriesTheCommandTexts)
{
    struct Item
    {
        UINT id;
        const char* text;
    };
    // The part after the tab is display text and is compared as written. It need not be spelled
    // like the key that works: 32879 shows Alt-Enter, while the accelerator table has Alt+Return.
    const Item items[] = {
        {57600, "新建(&N)...\tCtrl+N"},
        {32873, "回复到保存(&V)"},
        {32973, "导入(&I)..."},
        {57643, "撤销(&U)\tCtrl+Z"},
        {57644, "撤销(&R)\tCtrl-Y"},
        {59392, "工具栏(&T)"},
        {32813, "网格坐标(&C)\tCtrl+Shft+G"},
        {32936, "500%"},
        {32942, "25%"},
        {32947, "低画质(快)(&L)"},
        {32935, "小地图(&P)\tM"},
        {32880, "选项...(&O)"},
        {32857, "1x1\t&1"},
        {32869, "7x7\t&4"},
        {1683, "编辑规则(&E)...\tCtrl+R"},
        {32806, "市民(&Z)..."},
        {32980, "&Flavors..."},
        {32793, "世界大小(&W)..."},
        {32810, "清除规则(&C)"},
        {32879, "剧情属性(&S)...\tAlt-Enter"},
        {32910, "定制规则(&R)"},
        {57667, "帮助主题(&H)"},
        {32963, "重建Vorn起源地(&L)"},
    };
    for (const Item& it : items)
        EXPECT_EQ(vorn::MenuItemText(128, it.id), it.text) << it.id;
    // The id has accelerators, Tab and Shift+Tab, but no menu item, and the lookup then gives an
    // empty text.
    EXPECT_EQ(vorn::MenuItemText(128, 32962), ""); // key only
}

TEST(CommandResources, AcceleratorsParseAndReachTheirCommands)
{
    const std::vector<AccelRes>* accels = vorn::FindAccelerators(128);
    ASSERT_TRUE(accels);
    // Compares the spelling of the key exactly and takes the first match. The 0 for a missing key
    // equals none of the ids expected below.
    auto idOf = [&](const char* key) -> UINT
    {
        for (const AccelRes& a : *accels)
            if (a.key == key)
                return a.id;
        return 0;
    };
    struct Key
    {
        const char* key;
        UINT id;
    };
    const Key keys[] = {{"Ctrl+Z", 57643},     {"Alt+Backspace", 57643},
                        {"Ctrl+Y", 57644},     {"+", 32945},
                        {"=", 32945},          {"-", 32946},
                        {"_", 32946},          {"Tab", 32962},
                        {"Shift+Tab", 32962},  {"Space", 32911},
                        {"F12", 32978},        {"~", 32960},
                        {"Alt+Return", 32879}, {"F1", 57670},
                        {"Shift+F1", 57669},   {"Ctrl+Shift+M", 32851}};
    for (const Key& k : keys)
        EXPECT_EQ(idOf(k.key), k.id) << k.key;
    // Goes through the whole table, not just the keys listed above, so that an entry which Qt
    // turns into an empty sequence is caught. PortableText keeps the key names independent of the
    // user's language.
    for (const AccelRes& a : *accels)
        EXPECT_FALSE(
            QKeySequence::fromString(QString::fromStdString(a.key), QKeySequence::PortableText).isEmpty())
            << a.key;
}
} // namespace
