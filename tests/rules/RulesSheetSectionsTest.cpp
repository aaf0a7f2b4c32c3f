// The rules sheet as the owner of the rules sections, without any window: section reading,
// the loaded mask, the write order, resets, the request routing and the pages' art.
#include "ArtWriter.h"
#include "IndexedImage.h"
#include "PropPageBuildings.h"
#include "PropPageExperience.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"
#include "TechRecord.h"
#include "WorldSizeRecord.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
std::vector<std::uint32_t> TagsOf(const std::vector<std::uint8_t>& bytes)
{
    // Walks the framed sections: tag, count, records of u32 length and body.
    std::vector<std::uint32_t> tags;
    CByteStream s(bytes);
    std::uint32_t t = 0, count = 0, len = 0;
    while (s.ReadU32(t) && s.ReadU32(count))
    {
        tags.push_back(t);
        if (t == tag::FLAV)
        {
            // The flavor table: version (read as the count), count, flavors without lengths.
            std::uint32_t flavors = 0, relations = 0;
            s.ReadU32(flavors);
            for (std::uint32_t i = 0; i < flavors && s.Skip(4 + 256) && s.ReadU32(relations); ++i)
                s.Skip(4 * std::uint64_t{relations});
            continue;
        }
        for (std::uint32_t i = 0; i < count && s.ReadU32(len); ++i)
            s.Skip(len);
    }
    return tags;
}

const char* const kWriteOrder[] = {"BLDG", "CTZN", "CULT", "DIFF", "ERAS", "ESPN", "EXPR", "GOOD", "GOVT",
                                   "RULE", "PRTO", "RACE", "TECH", "TFRM", "TERR", "WSIZ", "FLAV"};
} // namespace

TEST(RulesSheetSections, TabsAndOrdersFollowTheTables)
{
    const char* const tabs[] = {"CTZN", "RACE", "TECH", "EXPR", "CULT", "DIFF", "ESPN", "ERAS", "FLAV",
                                "RULE", "GOVT", "BLDG", "GOOD", "TERR", "PRTO", "TFRM", "WSIZ"};
    CPropSheetRules sheet;
    ASSERT_EQ(17, sheet.GetPageCount());
    for (int i = 0; i < 17; ++i)
    {
        EXPECT_EQ(TagToString(sheet.Section(i).SectionTag()), tabs[i]) << i;
        EXPECT_EQ(&sheet.Page(i), sheet.GetPage(i));
    }
    const char* const captions[] = {"市民",         "Vorn", "科技", "战斗经验", "文化设施", "难度等级",
                                    "外交官与间谍", "时代", "风格", "综合设置", "政体",     "建筑和奇迹",
                                    "自然资源",     "地形", "单位", "工人工作", "世界大小"};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(captions[i], sheet.Page(i).GetCaption()) << i;

    // Writing every section gives them in the write order (TFRM before TERR).
    sheet.ResetAllSections();
    CByteStream out;
    sheet.WriteSections(out, SectionMask());
    std::vector<std::uint32_t> tags = TagsOf(out.Data());
    ASSERT_EQ(17u, tags.size());
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(TagToString(tags[static_cast<std::size_t>(i)]), kWriteOrder[i]);

    // A mask writes only its sections, still in order.
    SectionMask some = SectionMask::None();
    some.Rules() = RULESEC_TERR | RULESEC_TFRM | RULESEC_BLDG;
    CByteStream part;
    sheet.WriteSections(part, some);
    tags = TagsOf(part.Data());
    ASSERT_EQ(3u, tags.size());
    EXPECT_EQ(tag::BLDG, tags[0]);
    EXPECT_EQ(tag::TFRM, tags[1]);
    EXPECT_EQ(tag::TERR, tags[2]);
}

TEST(RulesSheetSections, ReadsEachRunOfRulesSectionsAndKeepsTheirBytes)
{
    // EXPR and TECH, then a map section, then two more rules sections; records whole in the
    // current layout, so that each comes back byte for byte.
    std::vector<SectionBytes> parts;
    parts.emplace_back(tag::EXPR, 2);
    parts.back().Level("Green", 3, 10).Level("Old", 7, 55);
    parts.emplace_back(tag::TECH, 1);
    CTechRecord tech;
    tech.SetDefaults();
    tech.m_name.SetText("Bronze");
    parts.back().Records(std::vector<CTechRecord>{tech});
    parts.emplace_back(tag::TILE, 0);
    parts.emplace_back(tag::WSIZ, 2);
    std::vector<CWorldSizeRecord> sizes(2);
    sizes[0].m_width = 40;
    sizes[1].m_width = 60;
    parts.back().Records(sizes);
    parts.emplace_back(tag::FLAV, 1); // the flavor table's version 1, then no flavors
    parts.back().U32(0);
    const std::vector<std::uint8_t> bytes = Join(parts);
    const std::size_t firstRun = parts[0].bytes.size() + parts[1].bytes.size();

    CPropSheetRules sheet;
    CVersionRecord version;
    CByteStream in(bytes);
    EXPECT_FALSE(sheet.ReadSections(in, SectionMask(), version));
    EXPECT_EQ(firstRun, in.Tell()); // the map section is left for its owner
    EXPECT_TRUE(sheet.IsSectionLoaded(RULESEC_EXPR));
    EXPECT_TRUE(sheet.IsSectionLoaded(RULESEC_TECH));
    EXPECT_FALSE(sheet.IsSectionLoaded(RULESEC_WSIZ));

    // The caller skips the map section; the next call takes the second run up to the end.
    in.Seek(firstRun + 8);
    EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), version));
    EXPECT_TRUE(sheet.IsSectionLoaded(RULESEC_WSIZ | RULESEC_FLAV));
    EXPECT_EQ(RULESEC_EXPR | RULESEC_TECH | RULESEC_WSIZ | RULESEC_FLAV, sheet.GetLoadedMask().Rules());

    const auto& levels = sheet.Experience().m_table;
    ASSERT_EQ(2u, levels.size());
    EXPECT_EQ("Old", levels[1].m_name.Text());
    EXPECT_EQ(7, levels[1].m_hitPointsBase);
    EXPECT_EQ(55, levels[1].m_retreatChance);

    // Written back: every section read comes out byte for byte, in the write order (which is
    // the order they were read in here).
    SectionMask four = SectionMask::None();
    four.Rules() = RULESEC_EXPR | RULESEC_TECH | RULESEC_WSIZ | RULESEC_FLAV;
    CByteStream out;
    sheet.WriteSections(out, four);
    std::vector<std::uint8_t> expected = Join({parts[0], parts[1], parts[3], parts[4]});
    EXPECT_EQ(expected, out.Data());

    // Clearing bits of the mask leaves the others.
    SectionMask clear = SectionMask::None();
    clear.Rules() = RULESEC_TECH | RULESEC_WSIZ;
    sheet.ClearLoadedMask(clear);
    EXPECT_EQ(RULESEC_EXPR | RULESEC_FLAV, sheet.GetLoadedMask().Rules());
}

TEST(RulesSheetSections, ASectionOutsideTheMaskOrCutShortEndsTheRun)
{
    std::vector<SectionBytes> parts;
    parts.emplace_back(tag::EXPR, 1);
    parts.back().Level("A", 2, 3);
    CPropSheetRules sheet;
    CVersionRecord version;
    {
        CByteStream in(Join(parts));
        SectionMask noExpr;
        noExpr.Rules() &= ~RULESEC_EXPR;
        EXPECT_FALSE(sheet.ReadSections(in, noExpr, version));
        EXPECT_EQ(0u, in.Tell());
        EXPECT_EQ(0u, sheet.GetLoadedMask().Rules());
    }
    {
        // Fewer than four bytes of a tag: the end of the file.
        CByteStream in(std::vector<std::uint8_t>{'E', 'X', 'P'});
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), version));
        EXPECT_EQ(0u, sheet.GetLoadedMask().Rules());
    }
    {
        // A count that claims more records than the file holds, and a record cut inside: the
        // read ends at the end of the file, which is marked cut; the whole record is there.
        SectionBytes cut(tag::EXPR, 1000000);
        cut.Level("Whole", 2, 3).U32(100).U32(7);
        CByteStream in(cut.bytes);
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), version));
        EXPECT_TRUE(in.IsIncomplete());
        const auto& levels = sheet.Experience().m_table;
        ASSERT_GE(levels.size(), 1u);
        EXPECT_LE(levels.size(), 2u);
        EXPECT_EQ("Whole", levels[0].m_name.Text());
    }
    {
        // An EXPR count of 2^31-1 over one record: one level, no huge table.
        SectionBytes big(tag::EXPR, 0x7FFFFFFF);
        big.Level("Only", 4, 5);
        CByteStream in(big.bytes);
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), version));
        ASSERT_EQ(1u, sheet.Experience().m_table.size());
        EXPECT_EQ("Only", sheet.Experience().m_table[0].m_name.Text());
    }
}

TEST(RulesSheetSections, RequestsGoToThePagesThenToTheDocumentWithoutTheRules)
{
    CPropSheetRules sheet;
    FakeRulesDocument doc;
    sheet.SetDocument(&doc);
    sheet.ResetAllSections();

    int count = 0;
    CDataRequest countRequest(tag::EXPR, &count);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETCOUNT, &countRequest));
    EXPECT_EQ(4, count);

    std::string name;
    CDataRequest nameRequest(tag::EXPR, &name, 2);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETNAME, &nameRequest));
    EXPECT_EQ("精锐部队", name);

    // Indices outside the table are not answered.
    for (int index : {-1, 4, 1000})
    {
        void* entry = nullptr;
        CDataRequest entryRequest(tag::EXPR, &entry, index);
        EXPECT_EQ(0, sheet.QueryPages(WMU_GETENTRY, &entryRequest)) << index;
        EXPECT_EQ(nullptr, entry);
        CDataRequest badName(tag::EXPR, &name, index);
        EXPECT_EQ(0, sheet.QueryPages(WMU_GETNAME, &badName)) << index;
    }
    void* entry = nullptr;
    CDataRequest entryRequest(tag::EXPR, &entry, 3);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETENTRY, &entryRequest));
    EXPECT_EQ(&sheet.Experience().m_table[3], entry);

    // A query no page answers goes to the document, asked as the rules.
    EXPECT_TRUE(doc.asked.empty());
    int units = 0;
    CDataRequest unitRequest(tag::UNIT, &units);
    EXPECT_EQ(0, sheet.SendMessage(PSM_QUERYSIBLINGS, WMU_GETCOUNT, reinterpret_cast<LPARAM>(&unitRequest)));
    ASSERT_EQ(1u, doc.asked.size());
    EXPECT_EQ(WMU_GETCOUNT, doc.asked[0].code);
    EXPECT_EQ(tag::UNIT, doc.asked[0].tag);
    EXPECT_EQ(DRQ_RULES, doc.asked[0].asker);

    // The relayed page question is answered by the pages without the document.
    CDataRequest relayed(tag::EXPR, &count);
    count = 0;
    EXPECT_EQ(1, sheet.SendMessage(PSM_QUERYSIBLINGS, WMU_GETCOUNT, reinterpret_cast<LPARAM>(&relayed)));
    EXPECT_EQ(4, count);
    EXPECT_EQ(1u, doc.asked.size());

    // Art paths resolve through the document.
    std::string path = "Art\\x.pcx";
    EXPECT_EQ(1, sheet.SendMessage(WMU_RESOLVEPATH, 0, reinterpret_cast<LPARAM>(&path)));
    EXPECT_EQ("/art/Art\\x.pcx", path);
}

TEST(RulesSheetSections, ExperienceLevelsResetToTheDefaultsAndReadAtMostFour)
{
    CPropPageExperience page;
    const char* const names[] = {"征募部队", "正规部队", "精锐部队", "近卫部队"};
    ASSERT_EQ(4u, page.m_table.size());
    for (std::size_t i = 0; i < 4; ++i)
    {
        CRecordText expected;
        ASSERT_TRUE(CRecordText::FromUiText(names[i], expected));
        EXPECT_EQ(expected.Bytes(), page.m_table[i].m_name.Text());
        EXPECT_EQ(1, page.m_table[i].m_hitPointsBase);
        EXPECT_EQ(0, page.m_table[i].m_retreatChance);
    }
    struct Case
    {
        int levels;
        std::size_t kept;
    };
    for (Case c : {Case{5, 4}, Case{3, 3}, Case{0, 0}})
    {
        SectionBytes s(tag::EXPR, c.levels);
        for (int i = 0; i < c.levels; ++i)
            s.Level("L" + std::to_string(i), i + 1, i);
        CByteStream in(s.bytes);
        page.ReadSection(in, CVersionRecord());
        ASSERT_EQ(c.kept, page.m_table.size()) << c.levels;
        for (std::size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ("L" + std::to_string(i), page.m_table[i].m_name.Text());
        EXPECT_EQ(-1, page.GetCurrent());
    }
}

TEST(RulesSheetSections, ArtLoadsGoodsUnitsThenBuildingsAndAgainOnlyWhereThePathChanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("one") && root.mkpath("two"));
    // Each art file under its last path piece, in the folder the document resolves to.
    struct ArtDocument : FakeRulesDocument
    {
        std::string ResolveArtPath(const std::string& relative) override
        {
            relatives.push_back(relative);
            const std::string file = relative.substr(relative.rfind('\\') + 1);
            return file == "buildings-large.pcx" ? buildings + "/" + file : folder + "/" + file;
        }
        std::vector<std::string> relatives;
        std::string folder;
        std::string buildings;
    } doc;
    const std::string one = root.filePath("one").toStdString();
    const std::string two = root.filePath("two").toStdString();
    // Folder one: 3 x 2 goods, 4 units, a buildings sheet of three rows; two: 5 goods, 2 units.
    ASSERT_TRUE(art::WriteSheetPcx(one + "/resources.pcx", 0, 50, 50, 3, 2));
    ASSERT_TRUE(art::WriteSheetPcx(one + "/units_32.pcx", 1, 33, 33, 4, 1));
    ASSERT_TRUE(art::WriteSheetPcx(one + "/buildings-large.pcx", 2, 283, 41, 1, 3));
    ASSERT_TRUE(art::WriteSheetPcx(two + "/resources.pcx", 0, 50, 50, 5, 1));
    ASSERT_TRUE(art::WriteSheetPcx(two + "/units_32.pcx", 1, 33, 33, 2, 1));

    const auto strip = [](CPropSheetRules& sheet, std::uint32_t t) -> CIndexedImage*
    {
        CIndexedImage* image = nullptr;
        CDataRequest ask(t, &image);
        return sheet.QueryPages(WMU_GETARTSTRIP, &ask) ? image : nullptr;
    };
    const auto cells = [&](CPropSheetRules& sheet, std::uint32_t t)
    {
        CIndexedImage* image = strip(sheet, t);
        return image && image->IsLoaded() ? image->GetCellCount() : -1;
    };

    CPropSheetRules sheet;
    auto& buildings = static_cast<CPropPageBuildings&>(*sheet.SectionOf(tag::BLDG));
    sheet.LoadArt(); // no document: nothing to resolve through
    EXPECT_EQ(-1, cells(sheet, tag::GOOD));
    EXPECT_EQ(-1, cells(sheet, tag::PRTO));
    EXPECT_EQ(nullptr, buildings.GetArtSheet());

    sheet.SetDocument(&doc);
    doc.folder = one;
    doc.buildings = one;
    sheet.LoadArt();
    EXPECT_EQ((std::vector<std::string>{"Art\\resources.pcx", "Art\\Units\\units_32.pcx",
                                        "art\\city screen\\buildings-large.pcx"}),
              doc.relatives);
    EXPECT_EQ(6, cells(sheet, tag::GOOD));
    EXPECT_EQ(CSize(50, 50), strip(sheet, tag::GOOD)->GetCellSize());
    EXPECT_EQ(4, cells(sheet, tag::PRTO));
    EXPECT_EQ(CSize(33, 33), strip(sheet, tag::PRTO)->GetCellSize());
    ASSERT_NE(nullptr, buildings.GetArtSheet());
    EXPECT_EQ(123, buildings.GetArtSheet()->GetHeight());

    // The same paths: nothing is read again, though the files changed on disk.
    ASSERT_TRUE(art::WriteSheetPcx(one + "/resources.pcx", 0, 50, 50, 1, 1));
    ASSERT_TRUE(art::WriteSheetPcx(one + "/units_32.pcx", 1, 33, 33, 1, 1));
    sheet.LoadArt();
    EXPECT_EQ(6u, doc.relatives.size());
    EXPECT_EQ(6, cells(sheet, tag::GOOD));
    EXPECT_EQ(4, cells(sheet, tag::PRTO));

    // Goods and units now resolve elsewhere and are read from there; the buildings stay.
    const CIndexedImage* held = buildings.GetArtSheet();
    doc.folder = two;
    sheet.LoadArt();
    EXPECT_EQ(5, cells(sheet, tag::GOOD));
    EXPECT_EQ(2, cells(sheet, tag::PRTO));
    EXPECT_EQ(held, buildings.GetArtSheet());
}
