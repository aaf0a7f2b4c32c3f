// Every dialog layout holds the controls its code names, each of the right kind, every up-down
// with its buddy edit, and every radio group declared with its order. One row per layout; a
// layout without a row fails, so that each new dialog or page adds its row here.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Each kind is matched through kClasses by the exact class name in the layout, with no regard to
// inheritance, so a check box or a radio button does not pass as a Button. A new enumerator needs
// its entry in kClasses as well: the lookups use at(), which throws for a missing key.
enum class Kind
{
    Edit,
    Button,
    Check,
    Radio,
    Group,
    Combo,
    List,
    Static,
    Tree,
    Progress,
    Slider,
    UpDown,
};

// The widget classes that make each kind.
const std::map<Kind, std::set<std::string>> kClasses = {
    {Kind::Edit, {"QLineEdit", "QPlainTextEdit"}},
    {Kind::Button, {"QPushButton"}},
    {Kind::Check, {"QCheckBox"}},
    {Kind::Radio, {"QRadioButton"}},
    {Kind::Group, {"QGroupBox"}},
    {Kind::Combo, {"QComboBox"}},
    {Kind::List, {"QListWidget"}},
    {Kind::Static, {"QLabel"}},
    {Kind::Tree, {"QTreeWidget"}},
    {Kind::Progress, {"QProgressBar"}},
    {Kind::Slider, {"QSlider"}},
    {Kind::UpDown, {"VornUpDown"}},
};

// These two ids are spelled as words in the layouts. IdName() turns 1 into "IDOK" and 2 into
// "IDCANCEL", while other numbers get the "IDC_" prefix.
constexpr unsigned IDOK = 1;
constexpr unsigned IDCANCEL = 2;

// One control that a layout must hold. The list is a minimum: a widget that the table does not
// name is reported only if it breaks one of the general rules on repeated ids, up-downs or radio
// buttons.
struct Control
{
    unsigned id;
    Kind kind;
};

// A pair such as {1870, 1869} demands that widget IDC_1870 has a "buddy" property with the text
// "IDC_1869", and that IDC_1869 is an edit. The class of the up-down itself is checked only
// through its entry among the controls, so it is listed in both places.
struct UpDown
{
    unsigned id;
    unsigned buddy;
};

struct Layout
{
    // A bare file name below UiDir(). It must match the name on disk exactly, since
    // EveryLayoutHasItsRow looks it up as text.
    const char* file;
    // The number in the name of the layout's first widget: 168 demands "IDD_168".
    unsigned dialogId;
    std::vector<Control> controls;
    std::vector<UpDown> upDowns;
    // Each group in the order of its radio values.
    std::vector<std::vector<unsigned>> radioGroups;
};

// Ids are unique within one layout only. 1496 is a combo in PropPageCulture.ui and an edit in
// PropPageDifficulty.ui, so an id has to be looked up among the widgets of its own file.
const std::vector<Layout>& Layouts()
{
    // Built on the first call and shared by both tests. The rows are aggregates, filled by
    // position: file, dialog id, controls, up-downs, radio groups. A layout without up-downs or
    // radio groups still writes the empty braces.
    static const std::vector<Layout> layouts = {
        {"NameEntryDlg.ui",
         168,
         {{1524, Kind::Static}, {1523, Kind::Edit}, {IDOK, Kind::Button}, {IDCANCEL, Kind::Button}},
         {},
         {}},
        {"ChooseEntryDlg.ui",
         177,
         {{1692, Kind::Static}, {1691, Kind::Combo}, {IDOK, Kind::Button}, {IDCANCEL, Kind::Button}},
         {},
         {}},
        {"ChooseOwnerDlg.ui",
         192,
         {{1826, Kind::Radio},
          {1827, Kind::Radio},
          {1828, Kind::Radio},
          {1829, Kind::Radio},
          {1833, Kind::Static},
          {1830, Kind::Combo},
          {1831, Kind::Combo},
          {1832, Kind::Combo},
          {IDOK, Kind::Button},
          {IDCANCEL, Kind::Button}},
         {},
         {{1826, 1827, 1828, 1829}}},
        {"ProgressDlg.ui", 180, {{1713, Kind::Progress}}, {}, {}},
        {"OptionsDlg.ui",
         183,
         {{1719, Kind::Check},
          {1849, Kind::Check},
          {1720, Kind::Button},
          {IDOK, Kind::Button},
          {IDCANCEL, Kind::Button}},
         {},
         {}},
        {"ImportPartsDlg.ui",
         194,
         {{1848, Kind::Tree}, {IDOK, Kind::Button}, {IDCANCEL, Kind::Button}},
         {},
         {}},
        {"RulesPageBar.ui", 128, {{1683, Kind::Button}, {1684, Kind::Combo}}, {}, {}},
        {"WorldSettingsDlg.ui",
         179,
         {{1712, Kind::Combo},
          {1696, Kind::Combo},
          {1698, Kind::Combo},
          {1700, Kind::Combo},
          {1702, Kind::Combo},
          {1704, Kind::Combo},
          {1706, Kind::Combo},
          {1707, Kind::Check},
          {1708, Kind::Edit},
          {1857, Kind::Check},
          {1858, Kind::Check},
          {1859, Kind::Check},
          {1869, Kind::Edit},
          {1870, Kind::UpDown},
          {1871, Kind::Edit},
          {1872, Kind::UpDown},
          {IDOK, Kind::Button},
          {IDCANCEL, Kind::Button}},
         {{1870, 1869}, {1872, 1871}},
         {}},
        {"PropPageCitizens.ui",
         161,
         {{1464, Kind::Combo},
          {1465, Kind::Button},
          {1466, Kind::Button},
          {1467, Kind::Button},
          {1468, Kind::Group},
          {1470, Kind::Edit},
          {1637, Kind::Edit},
          {1473, Kind::Check},
          {1472, Kind::Combo},
          {1477, Kind::Group},
          {1474, Kind::Edit},
          {1475, Kind::Edit},
          {1476, Kind::Edit},
          {1485, Kind::Edit},
          {1488, Kind::Edit},
          {1481, Kind::UpDown},
          {1482, Kind::UpDown},
          {1483, Kind::UpDown},
          {1486, Kind::UpDown},
          {1489, Kind::UpDown}},
         {{1481, 1474}, {1482, 1475}, {1483, 1476}, {1486, 1485}, {1489, 1488}},
         {}},
        {"PropPageCulture.ui",
         165,
         {{1496, Kind::Combo},
          {1497, Kind::Button},
          {1498, Kind::Button},
          {1499, Kind::Button},
          {1500, Kind::Group},
          {1502, Kind::Edit},
          {1503, Kind::UpDown},
          {1505, Kind::Edit},
          {1506, Kind::UpDown},
          {1508, Kind::Edit},
          {1509, Kind::UpDown},
          {1511, Kind::Edit},
          {1512, Kind::UpDown},
          {1516, Kind::Edit},
          {1517, Kind::UpDown}},
         {{1503, 1502}, {1506, 1505}, {1509, 1508}, {1512, 1511}, {1517, 1516}},
         {}},
        {"PropPageDifficulty.ui",
         163,
         {{1483, Kind::Combo},
          {1484, Kind::Button},
          {1519, Kind::Button},
          {1520, Kind::Button},
          {1485, Kind::Group},
          {1734, Kind::Group},
          {1735, Kind::Group},
          {1736, Kind::Group},
          {1796, Kind::Slider},
          {1798, Kind::Static},
          {1496, Kind::Edit},
          {1497, Kind::UpDown},
          {1499, Kind::Edit},
          {1500, Kind::UpDown},
          {1502, Kind::Edit},
          {1503, Kind::UpDown},
          {1505, Kind::Edit},
          {1506, Kind::UpDown},
          {1511, Kind::Edit},
          {1512, Kind::UpDown},
          {1508, Kind::Edit},
          {1509, Kind::UpDown},
          {1514, Kind::Edit},
          {1515, Kind::UpDown},
          {1493, Kind::Edit},
          {1494, Kind::UpDown},
          {1522, Kind::Edit},
          {1523, Kind::UpDown},
          {1487, Kind::Edit},
          {1488, Kind::UpDown},
          {1525, Kind::Edit},
          {1526, Kind::UpDown},
          {1490, Kind::Edit},
          {1491, Kind::UpDown},
          {1517, Kind::Edit},
          {1518, Kind::UpDown}},
         {{1497, 1496}, {1500, 1499}, {1503, 1502}, {1506, 1505}, {1512, 1511}, {1509, 1508}, {1515, 1514}, {1494, 1493}, {1523, 1522}, {1488, 1487}, {1526, 1525}, {1491, 1490}, {1518, 1517}},
         {}},
        {"PropPageEras.ui",
         141,
         {{1132, Kind::Combo},
          {1133, Kind::Button},
          {1134, Kind::Button},
          {1135, Kind::Button},
          {1506, Kind::Group},
          {1616, Kind::Edit},
          {1505, Kind::Group},
          {1507, Kind::Check},
          {1508, Kind::Edit},
          {1509, Kind::Check},
          {1510, Kind::Edit},
          {1511, Kind::Check},
          {1512, Kind::Edit},
          {1513, Kind::Check},
          {1514, Kind::Edit},
          {1378, Kind::Check},
          {1361, Kind::Edit}},
         {},
         {}},
        {"PropPageEspionage.ui",
         153,
         {{1260, Kind::Combo},
          {1261, Kind::Button},
          {1716, Kind::Button},
          {1717, Kind::Button},
          {1262, Kind::Group},
          {1263, Kind::Group},
          {1264, Kind::Check},
          {1265, Kind::Check},
          {1618, Kind::Edit},
          {1738, Kind::Edit},
          {1739, Kind::UpDown},
          {1267, Kind::Edit}},
         {{1739, 1738}},
         {}},
        {"PropPageExperience.ui",
         147,
         {{1188, Kind::Combo},
          {1189, Kind::Button},
          {1742, Kind::Button},
          {1743, Kind::Button},
          {1530, Kind::Group},
          {1532, Kind::Edit},
          {1533, Kind::UpDown},
          {1535, Kind::Edit},
          {1536, Kind::UpDown}},
         {{1533, 1532}, {1536, 1535}},
         {}},
        {"PropPageBasicRules.ui", 131, {}, {}, {}},
        {"PropPageGoods.ui",
         135,
         {{1011, Kind::Combo}, {1068, Kind::Button}, {1069, Kind::Button}, {1070, Kind::Button}, {1071, Kind::Group}},
         {},
         {}},
        {"PropPageGovernment.ui",
         155,
         {{1277, Kind::Combo}, {1278, Kind::Button}, {1279, Kind::Button}, {1280, Kind::Button}, {1281, Kind::Group}},
         {},
         {}},
        {"PropPageTerrain.ui",
         137,
         {{1092, Kind::Combo}, {1094, Kind::Button}, {1746, Kind::Button}, {1747, Kind::Button}, {1095, Kind::Group}},
         {},
         {}},
        {"PropPageUnits.ui", 151, {{1195, Kind::Combo}, {1196, Kind::Button}, {1197, Kind::Button}, {1198, Kind::Button}, {1201, Kind::Group}}, {}, {}},
        {"PropPageRaces.ui", 169, {{1561, Kind::Combo}, {1558, Kind::Button}, {1559, Kind::Button}, {1560, Kind::Button}, {1562, Kind::Group}}, {}, {}},
        {"PropPageTechs.ui", 143, {{1142, Kind::Combo}, {1143, Kind::Button}, {1144, Kind::Button}, {1145, Kind::Button}, {1141, Kind::Group}}, {}, {}},
        {"PropPageBuildings.ui", 157, {{1364, Kind::Combo}, {1365, Kind::Button}, {1366, Kind::Button}, {1367, Kind::Button}, {1368, Kind::Group}}, {}, {}},
        {"PropPageFlavors.ui",
         206,
         {{1911, Kind::List}, {1912, Kind::List}, {1913, Kind::Edit}, {1914, Kind::UpDown}, {1916, Kind::Button}},
         {{1914, 1913}},
         {}},
        {"PropPageTerraform.ui",
         132,
         {{1011, Kind::Combo},  {1061, Kind::Static}, {1093, Kind::Button}, {1744, Kind::Button},
          {1745, Kind::Button}, {1067, Kind::Group},  {1012, Kind::Combo},  {1062, Kind::Static},
          {1556, Kind::Group},  {1015, Kind::Combo},  {1016, Kind::Combo},  {1631, Kind::Static},
          {1632, Kind::Edit},   {1635, Kind::Static}, {1636, Kind::Edit},   {1063, Kind::Static},
          {1013, Kind::Edit},   {1014, Kind::UpDown}},
         {{1014, 1013}},
         {}},
        {"PropPageWorldSize.ui",
         139,
         {{1123, Kind::Combo},  {1122, Kind::Static}, {1124, Kind::Button}, {1125, Kind::Button},
          {1126, Kind::Button}, {1127, Kind::Group},  {1015, Kind::Edit},   {1130, Kind::UpDown},
          {1129, Kind::Static}, {1016, Kind::Edit},   {1132, Kind::UpDown}, {1131, Kind::Static},
          {1018, Kind::Edit},   {1136, Kind::UpDown}, {1135, Kind::Static}, {1017, Kind::Edit},
          {1134, Kind::UpDown}, {1133, Kind::Static}, {1085, Kind::Edit},   {1086, Kind::UpDown},
          {1084, Kind::Static}, {1019, Kind::Edit},   {1138, Kind::UpDown}, {1137, Kind::Static}},
         {{1130, 1015}, {1132, 1016}, {1136, 1018}, {1134, 1017}, {1086, 1085}, {1138, 1019}},
         {}},
    };
    return layouts;
}

// What a layout file holds.
struct Widget
{
    // The "class" attribute as written in the file, which for a promoted widget is the promoted
    // name, such as VornUpDown.
    std::string cls;
    std::string name;
    // Values are kept as plain text whatever their type in the XML. If a name comes twice in one
    // widget, the later value wins.
    std::map<std::string, std::string> properties; // also the "buttonGroup" attribute
};

// The widgets stand in document order, so the first is the outermost one, the dialog or page
// itself. An empty error means that the file was read to its end; otherwise the other members may
// be incomplete.
struct Parsed
{
    std::vector<Widget> widgets;
    // Each declared group has an entry, with an empty order if it gives no "radioOrder". A missing
    // key therefore means that the group is not declared at all.
    std::map<std::string, std::string> groupOrders; // button group -> its "radioOrder"
    std::string error;
};

// Reads the layout as an XML stream and builds no widgets. Two stacks follow the nesting: one of
// element names, to know the parent of each element, and one of widgets, to know which widget a
// property belongs to.
Parsed Parse(const QString& path)
{
    Parsed out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
    {
        out.error = "cannot read";
        return out;
    }
    QXmlStreamReader xml(&f);
    // The top is the parent of the element that is just starting, because an element is pushed
    // only at the end of its start branch.
    std::vector<std::string> stack; // element names
    // Indices, not pointers: out.widgets grows while outer widgets are still open, and a
    // reallocation would leave pointers dangling.
    std::vector<size_t> open;       // indices of the open widgets
    // The button group started last; a "radioOrder" found directly inside a buttongroup is filed
    // under this name.
    std::string group;
    // atEnd() also turns true after a parse error, so a malformed file ends the loop and is
    // reported below it.
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            const std::string el = xml.name().toString().toStdString();
            const std::string name = xml.attributes().value("name").toString().toStdString();
            const std::string parent = stack.empty() ? std::string() : stack.back();
            // Only direct children of a widget or a button group count. The margins of a layout
            // element or the text of a tree column have another parent, so they are not mistaken
            // for properties of the surrounding widget.
            if ((el == "property" || el == "attribute") && (parent == "widget" || parent == "buttongroup"))
            {
                std::string value;
                // Steps into the typed child, such as a string or number element. If the property
                // is empty, this reads its end tag instead and the value stays empty.
                if (xml.readNextStartElement())
                {
                    // A value may have elements of its own, as a size has width and height.
                    // IncludeChildElements gathers their text, where the default behaviour would
                    // raise an error and end the parse.
                    value = xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
                    // readElementText() stops at the end of the typed child. This moves on to the
                    // end of the property itself, the state that the branch without a child is
                    // already in.
                    xml.skipCurrentElement();
                }
                // The parent is a widget, so the innermost open widget is the owner, even when it
                // sits deep inside others.
                if (parent == "widget" && !open.empty())
                    out.widgets[open.back()].properties[name] = value;
                else if (parent == "buttongroup" && name == "radioOrder")
                    out.groupOrders[group] = value;
                // The element must not be pushed: its end tag is already consumed, so nothing
                // would pop it and each later parent would be wrong.
                continue; // the property's end is read
            }
            if (el == "widget")
            {
                // The size before the push is the index of the widget added on the next line.
                open.push_back(out.widgets.size());
                out.widgets.push_back({xml.attributes().value("class").toString().toStdString(), name, {}});
            }
            if (el == "buttongroup")
            {
                group = name;
                // Records the declaration even if no order follows, so that the test can tell an
                // undeclared group from one without an order.
                out.groupOrders.emplace(name, std::string());
            }
            stack.push_back(el);
        }
        else if (xml.isEndElement())
        {
            // The name on top says whether a widget is closing, so this has to come before the
            // name is popped. Otherwise the test would see the parent's name and close the wrong
            // widget.
            if (!stack.empty() && stack.back() == "widget")
                open.pop_back();
            if (!stack.empty())
                stack.pop_back();
        }
    }
    // Covers malformed and truncated files. The widgets read up to that point stay in the result,
    // but the test stops at the error before it looks at them.
    if (xml.hasError())
        out.error = xml.errorString().toStdString();
    return out;
}

// The name a control carries in the layout file: 1523 gives "IDC_1523", 1 gives "IDOK".
std::string IdName(unsigned id)
{
    if (id == IDOK)
        return "IDOK";
    if (id == IDCANCEL)
        return "IDCANCEL";
    return "IDC_" + std::to_string(id);
}

// Yields the text form of "radioOrder": 1826, 1827 and 1828 give "1826,1827,1828". The comparison
// is textual, so a space after a comma in the layout counts as a difference.
std::string Join(const std::vector<unsigned>& ids)
{
    std::string s;
    for (unsigned id : ids)
        s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

// VORN_SOURCE_DIR has to be a string literal set by the build, because it is joined to the path by
// literal concatenation. The layouts are thus read from the source tree, not from compiled
// resources.
QString UiDir()
{
    return QStringLiteral(VORN_SOURCE_DIR "/res/ui");
}
} // namespace

// Checks one direction only, from file to row. A row whose file is gone shows up in the other
// test, where Parse() reports "cannot read".
TEST(LayoutCheck, EveryLayoutHasItsRow)
{
    std::set<std::string> rows;
    for (const Layout& l : Layouts())
        rows.insert(l.file);
    const QStringList files = QDir(UiDir()).entryList({"*.ui"}, QDir::Files);
    // A wrong directory gives an empty list, and the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files)
        EXPECT_TRUE(rows.count(f.toStdString())) << f.toStdString() << " has no row in the layout table";
}

// Missing or wrong controls are collected with EXPECT and ADD_FAILURE, so one run lists many of
// them. The ASSERTs guard values used right after them; they leave the whole test, so layouts
// further down the table are not checked in that run.
TEST(LayoutCheck, ControlsKindsBuddiesAndRadioGroups)
{
    for (const Layout& l : Layouts())
    {
        SCOPED_TRACE(l.file);
        const Parsed p = Parse(UiDir() + "/" + l.file);
        ASSERT_EQ("", p.error);
        // Guards the access to widgets[0] on the next line.
        ASSERT_FALSE(p.widgets.empty());
        EXPECT_EQ("IDD_" + std::to_string(l.dialogId), p.widgets[0].name);

        // Holds pointers into p.widgets, which stay valid because p is const and lives as long as
        // the map.
        std::map<std::string, const Widget*> byName;
        for (const Widget& w : p.widgets)
        {
            // Only names that start with "ID" are identifiers the code can look up. Labels and
            // containers with other names are left out.
            if (w.name.rfind("ID", 0) == 0)
            {
                // emplace() keeps the first widget under a name, so later lookups refer to that
                // one.
                EXPECT_TRUE(byName.emplace(w.name, &w).second) << "id twice: " << w.name;
            }
        }
        auto find = [&](unsigned id) -> const Widget*
        {
            auto it = byName.find(IdName(id));
            return it == byName.end() ? nullptr : it->second;
        };
        for (const Control& c : l.controls)
        {
            const Widget* w = find(c.id);
            if (!w)
            {
                ADD_FAILURE() << IdName(c.id) << " is missing";
                // Goes on with the next control, since the class check needs the widget.
                continue;
            }
            EXPECT_TRUE(kClasses.at(c.kind).count(w->cls)) << IdName(c.id) << " is a " << w->cls;
        }
        // Up-downs: the table's buddies, and no up-down without one.
        for (const UpDown& u : l.upDowns)
        {
            const Widget* w = find(u.id);
            // Has to stop here, as the properties are read through w next.
            ASSERT_NE(nullptr, w) << IdName(u.id) << " is missing";
            auto buddy = w->properties.find("buddy");
            EXPECT_TRUE(buddy != w->properties.end() && buddy->second == IdName(u.buddy))
                << IdName(u.id) << " needs the buddy " << IdName(u.buddy);
            // The property may name the right id while no such widget exists, or while it is
            // something other than an edit; both are caught here.
            const Widget* b = find(u.buddy);
            EXPECT_TRUE(b && kClasses.at(Kind::Edit).count(b->cls)) << IdName(u.buddy) << " is no edit";
        }
        // The opposite direction: an up-down that the table does not mention must still point to a
        // widget that exists. Its buddy is looked up in byName, so it needs a name starting with
        // "ID".
        for (const Widget& w : p.widgets)
        {
            if (w.cls == "VornUpDown")
            {
                auto buddy = w.properties.find("buddy");
                EXPECT_TRUE(buddy != w.properties.end() && byName.count(buddy->second))
                    << w.name << " has no buddy in the layout";
            }
        }
        // Radio groups: one declared button group per group, holding exactly its buttons, with
        // their order; and no radio button outside a declared group.
        std::set<std::string> grouped;
        // grouped collects the members of all the layout's groups, for the count and the
        // stray-button check after this loop.
        for (const std::vector<unsigned>& ids : l.radioGroups)
        {
            // The group is identified through its first button, so a row must not hold an empty id
            // list.
            const Widget* first = find(ids.front());
            ASSERT_NE(nullptr, first);
            auto g = first->properties.find("buttonGroup");
            if (g == first->properties.end())
            {
                ADD_FAILURE() << IdName(ids.front()) << " is in no button group";
                continue;
            }
            auto order = p.groupOrders.find(g->second);
            // A button can name a group for which the file has no buttongroup element; only
            // declared ones are in groupOrders.
            ASSERT_TRUE(order != p.groupOrders.end()) << "button group " << g->second << " is not declared";
            // Position in the list is the radio value: for 1826,1827,1828,1829 the button 1828
            // stands for value 2 when counted from 0. Reordering the table or the layout alone
            // breaks the match.
            EXPECT_EQ(Join(ids), order->second) << "order of " << g->second;
            // Gathers whatever widget names this group, not just the expected ids, so that a
            // surplus member makes the set larger than the table.
            for (const Widget& w : p.widgets)
            {
                auto in = w.properties.find("buttonGroup");
                if (in != w.properties.end() && in->second == g->second)
                    grouped.insert(w.name);
            }
            for (unsigned id : ids)
            {
                const Widget* w = find(id);
                EXPECT_TRUE(w && w->cls == "QRadioButton" && grouped.count(w->name))
                    << IdName(id) << " not in " << g->second;
            }
        }
        // The loop above shows that the listed ids are in their groups; equal totals then show
        // that nothing else is. With four ids in the table and a fifth button in the group, this
        // compares 4 with 5.
        size_t inTable = 0;
        for (const auto& ids : l.radioGroups)
            inTable += ids.size();
        EXPECT_EQ(inTable, grouped.size()) << "a declared group holds buttons the table does not name";
        // In a layout whose row has no radio groups the set is empty, so a single radio button
        // there is enough to fail.
        for (const Widget& w : p.widgets)
        {
            if (w.cls == "QRadioButton")
            {
                EXPECT_TRUE(grouped.count(w.name)) << w.name << " is in no declared radio group";
            }
        }
    }
}
