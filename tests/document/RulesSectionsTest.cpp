// The document's rules sections: counts of kept sections, parsed entries, the unit types section.
#include "RulesSections.h"
#include "CodePage.h"
#include "Record.h"
#include "Tag.h"
#include "VersionRecord.h"

#include <gtest/gtest.h>

namespace
{
CUnitProtoRecord Unit(const char* name, std::uint32_t strategies)
{
    CUnitProtoRecord u;
    u.m_name.SetText(name);
    u.m_aiStrategies = strategies;
    return u;
}

// Strategy owners and bits of the records of a written unit section, in file order.
std::vector<std::pair<std::int32_t, std::uint32_t>> Layout(const std::vector<std::uint8_t>& section)
{
    CByteStream f(section);
    f.Skip(4);
    std::int32_t count = 0;
    f.ReadI32(count);
    std::vector<std::pair<std::int32_t, std::uint32_t>> out;
    for (int i = 0; i < count; ++i)
    {
        CUnitProtoRecord r;
        r.Read(f);
        out.push_back({r.m_strategyOwner, r.m_aiStrategies});
    }
    return out;
}

void Load(CRulesSections& rules, const CByteStream& sections, std::int32_t major = 12, std::int32_t minor = 6)
{
    CVersionRecord v;
    v.m_nMajor = major;
    v.m_nMinor = minor;
    CByteStream f(sections.Data());
    rules.ReadSections(f, SectionMask(), v);
}
} // namespace

TEST(RulesSections, UnitTypesKeepOneRecordPerStrategy)
{
    // Strategies 0 and 1, none, and 0, 2 and 3: copies follow every primary record.
    std::vector<CUnitProtoRecord> units = {Unit("a", 0x3), Unit("b", 0), Unit("c", 0xD), Unit("d", 1u << 25)};
    CByteStream f;
    CRulesSections::WriteUnitSection(f, units);
    EXPECT_EQ(Layout(f.Data()), (std::vector<std::pair<std::int32_t, std::uint32_t>>{
                                    {-1, 0x1}, {-1, 0}, {-1, 0x1}, {-1, 0}, {0, 0x2}, {2, 0x4}, {2, 0x8}}));

    f.Seek(4);
    std::vector<CUnitProtoRecord> back;
    CRulesSections::ReadUnitSection(f, FileVersion(12, 6), back);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].m_aiStrategies, 0x3u);
    EXPECT_EQ(back[1].m_aiStrategies, 0u);
    EXPECT_EQ(back[2].m_aiStrategies, 0xDu);
    EXPECT_EQ(back[3].m_aiStrategies, 0u); // bits above the strategies are not kept
    EXPECT_EQ(back[2].m_name.Text(), "c");

    // A copy that names no unit type touches nothing.
    CByteStream g;
    WriteSectionHeader(g, tag::PRTO, 2);
    Unit("x", 1).Write(g);
    CUnitProtoRecord stray = Unit("y", 4);
    stray.m_strategyOwner = 5;
    stray.Write(g);
    g.Seek(4);
    CRulesSections::ReadUnitSection(g, FileVersion(12, 6), back);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].m_aiStrategies, 1u);
}

TEST(RulesSections, CountsEntriesAndNamesAndCutsHugeCounts)
{
    CByteStream s;
    WriteSectionHeader(s, tag::BLDG, 3); // kept only: counted, not parsed
    for (int i = 0; i < 3; ++i)
    {
        CRecordWriter w(s);
        w.Write(i);
    }
    WriteSectionHeader(s, tag::GOOD, 2);
    CGoodRecord good;
    good.m_name.SetText(sys::Utf8ToCodePage("铁")); // records hold code-page bytes
    good.Write(s);
    good.m_name.SetText(sys::Utf8ToCodePage("马"));
    good.Write(s);
    WriteSectionHeader(s, tag::RULE, 1);
    CRulesRecord().Write(s);
    const std::vector<std::uint8_t> whole = s.Data();
    WriteSectionHeader(s, tag::RACE, 0x7FFFFFFF); // a count that the data cannot back
    for (int i = 0; i < 100; ++i)
        s.WriteU32(0);

    CRulesSections rules;
    Load(rules, s);
    auto ask = [&](UINT code, std::uint32_t t, void* data, int index = -1)
    {
        CDataRequest r(t, data, index);
        return rules.OnDataRequest(code, &r);
    };
    int count = -1;
    EXPECT_EQ(ask(WMU_GETCOUNT, tag::BLDG, &count), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ask(WMU_GETCOUNT, tag::GOOD, &count), 1);
    EXPECT_EQ(count, 2);
    std::string name;
    EXPECT_EQ(ask(WMU_GETNAME, tag::GOOD, &name, 1), 1);
    EXPECT_EQ(name, "马"); // names are answered as UI text
    EXPECT_EQ(ask(WMU_GETNAME, tag::GOOD, &name, 2), 0);
    void* entry = nullptr;
    EXPECT_EQ(ask(WMU_GETENTRY, tag::RULE, &entry, 0), 1);
    EXPECT_EQ(entry, &rules.Rules().front());
    entry = nullptr;
    EXPECT_EQ(ask(WMU_GETENTRY, tag::RULE, &entry, -1), 1); // the single record, whatever the index
    EXPECT_NE(entry, nullptr);
    EXPECT_EQ(ask(WMU_GETCOUNT, tag::RACE, &count), 1);
    EXPECT_LE(count, 100);
    EXPECT_EQ(ask(WMU_GETCOUNT, tag::TECH, &count), 0); // not held: not answered
    EXPECT_EQ(ask(WMU_GETCOUNT, tag::BLDG, nullptr), 0);

    // Whole sections are written back as they were read; the cut one with its true count.
    CByteStream out;
    rules.WriteSections(out, SectionMask());
    ASSERT_GT(out.Size(), whole.size());
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), out.Data().begin()));
    CByteStream race(
        std::vector<std::uint8_t>(out.Data().begin() + static_cast<long>(whole.size()), out.Data().end()));
    std::uint32_t t = 0;
    std::int32_t n = -1;
    ASSERT_TRUE(ReadSectionHeader(race, t, n));
    EXPECT_EQ(t, tag::RACE);
    EXPECT_EQ(n, count);
}

TEST(RulesSections, UnitTypesOfAnOldFileAreWrittenUpgraded)
{
    CUnitProtoRecord u = Unit("弓手", 0x1);
    u.m_bombardStrength = 3;
    u.m_bombardEffects = 0;
    CByteStream s;
    WriteSectionHeader(s, tag::PRTO, 1);
    u.Write(s);

    CRulesSections current, old;
    Load(current, s);
    Load(old, s, 11, 4);
    ASSERT_EQ(old.UnitTypes().size(), 1u);
    EXPECT_EQ(old.UnitTypes()[0].m_bombardEffects, 1); // the fix of files below 11.05
    EXPECT_EQ(current.UnitTypes()[0].m_bombardEffects, 0);

    CByteStream a, b;
    current.WriteSections(a, SectionMask());
    EXPECT_EQ(a.Data(), s.Data()); // a current file is kept byte for byte
    old.WriteSections(b, SectionMask());
    CRulesSections again;
    Load(again, b);
    ASSERT_EQ(again.UnitTypes().size(), 1u);
    EXPECT_EQ(again.UnitTypes()[0].m_bombardEffects, 1);
}
