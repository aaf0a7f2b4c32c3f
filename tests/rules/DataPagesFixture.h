/*
 * Builds section bytes in memory and feeds them to a rules sheet, so tests can check the pages
 * without a file or window. A Body collects one record's fields in file order, Add puts the
 * record's length before it and appends both to a section, and DataSections assembles the four
 * sections. DataSheet reads the joined bytes in its constructor, then passes requests and notices
 * to the sheet. Tests rely on the exact numbers set here, so a changed default also changes their
 * expected values.
 */
#pragma once
// Hand-made sections of the terrain, goods, basic rules and government pages, and a sheet
// that has read them.
#include "CodePage.h"
#include "PropPageBasicRules.h"
#include "PropPageGoods.h"
#include "PropPageGovernment.h"
#include "PropPageTerrain.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rules_test
{
// Tabs of the four pages.
constexpr int kTabRule = 9, kTabGovt = 10, kTabGood = 12, kTabTerr = 13;

// A record body, field by field.
struct Body
{
    Body& U8(std::uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    // Writes the low 32 bits, lowest byte first: -2 becomes FE FF FF FF. The 64-bit parameter
    // takes both signed fields and unsigned flag words without narrowing.
    Body& I32(std::int64_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
        return *this;
    }
    // Writes exactly width bytes: a short string is padded with zeros, a longer one is cut, and
    // one that fills the width gets no terminator.
    Body& Text(const std::string& s, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            bytes.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

// The length prefix counts the body only, not its own four bytes. Returning the section lets calls
// nest, the innermost record being written first.
inline SectionBytes& Add(SectionBytes& s, const Body& b)
{
    s.U32(static_cast<std::uint32_t>(b.bytes.size()));
    s.bytes.insert(s.bytes.end(), b.bytes.begin(), b.bytes.end());
    return s;
}

inline Body Good(const std::string& name, std::int32_t type, std::int32_t tech)
{
    Body b;
    b.Text(name, 24).Text(name + "Key", 32).I32(type).I32(type ? 300 : 0).I32(type ? 50 : 0).I32(7).I32(tech);
    return b.I32(1).I32(-2).I32(3);
}

struct Govt
{
    std::string name;
    std::int32_t isDefault = 0, isTransition = 0;
    std::int32_t immuneTo = -1, diplomat = 1, spy = 1, requiredTech = -1;
    // Matches the three governments of DataSections, since a record holds one relation per
    // government.
    int relations = 3;
};
inline Body Government(const Govt& g)
{
    Body b;
    b.I32(g.isDefault).I32(g.isTransition).I32(1).I32(0).I32(1).I32(0);
    b.Text(g.name, 64).Text(g.name + "Key", 32);
    for (int t = 0; t < 4; ++t)
        b.Text(t == 0 ? "King" : "", 32).Text(t == 0 ? "Queen" : "", 32);
    // The relation count must come directly before the relations, as it tells the reader how many
    // follow.
    b.I32(2).I32(g.immuneTo).I32(g.diplomat).I32(g.spy).I32(g.relations);
    for (int i = 0; i < g.relations; ++i)
        b.I32(0).I32(10 * i + 1).I32(-(10 * i + 2)); // relation i: propaganda 10i+1, resistance -(10i+2)
    b.I32(1).I32(20).I32(3).I32(2).I32(1).I32(g.requiredTech).I32(8).I32(3);
    b.I32(0).I32(0).I32(0).I32(4).I32(1).I32(2).I32(3).I32(5).I32(1).I32(0).I32(1);
    return b;
}

struct Terr
{
    std::string name;
    // Number of goods the bit field covers, which also sets its size in bytes: 3 goods take (3 +
    // 7) / 8 = 1 byte, 9 would take 2, and 0 takes none.
    std::int32_t goodBits = 3;
    std::uint8_t bits = 0x5; // goods 0 and 2
    std::int32_t workerJob = -1, pollution = -1;
    std::uint8_t flag = 1; // each of the eight flag bytes but the two impassable ones
    std::uint8_t landmark = 0;
    std::uint32_t terrainFlags = 0;
    std::int32_t disease = 50;
};
inline Body Terrain(const Terr& t)
{
    Body b;
    b.I32(t.goodBits);
    for (std::int32_t i = 0; i < (t.goodBits + 7) / 8; ++i)
        b.U8(i == 0 ? t.bits : 0);
    b.Text(t.name, 32).Text(t.name + "Key", 32);
    b.I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8).I32(t.workerJob).I32(t.pollution);
    b.U8(t.flag).U8(t.flag).U8(0).U8(0).U8(t.flag).U8(t.flag).U8(t.flag).U8(t.flag);
    b.I32(3).U8(t.landmark);
    // Landmark values 20 to 27. They differ from the base values 1 to 8, so a mix-up of the two
    // groups shows; the movement cost, for instance, is 26.
    for (int i = 0; i < 8; ++i)
        b.I32(20 + i);
    b.Text(t.name + "Mark", 32)
        .Text(t.name + "MarkKey", 32)
        .I32(24) // the landmark mining bonus again
        .I32(t.terrainFlags)
        .I32(t.disease);
    return b;
}

struct Rule
{
    // The unit references below are the distinct numbers 0 to 9, so a test can tell from a value
    // which field it came from.
    std::int32_t money = 1, difficulty = 2;
    // Fields 6, 7, 8, 21, 22, 33, 34, 36, 37, 54.
    std::int32_t advancedBarbarian = 0, basicBarbarian = 1, barbarianSea = 2, battleCreated = 3, army = 4,
                 explorer = 5, captured = 6, starting1 = 7, starting2 = 8, flag = 9;
    int parts = 3;
    std::int32_t border = 7, upgradeCost = 9;
};
inline Body Rules(const Rule& r)
{
    Body b;
    b.Text("Town", 32).Text("City", 32).Text("Metropolis", 32).I32(r.parts);
    for (int i = 0; i < r.parts; ++i)
        b.I32(10 + i);
    b.I32(r.advancedBarbarian).I32(r.basicBarbarian).I32(r.barbarianSea);
    // Filler fields hold 100 plus their field number, so a field read from the wrong place gives a
    // telling value: field 9 holds 109.
    for (int v = 9; v <= 19; ++v) // cities per army .. shields per citizen
        b.I32(100 + v);
    b.I32(r.difficulty).I32(r.battleCreated).I32(r.army).I32(123).I32(124).I32(r.money);
    for (int v = 26; v <= 32; ++v)
        b.I32(100 + v);
    b.I32(r.explorer).I32(r.captured).I32(135).I32(r.starting1).I32(r.starting2);
    for (int v = 38; v <= 45; ++v)
        b.I32(100 + v);
    b.I32(2).Text("Low", 64).Text("High", 64);
    b.I32(148).I32(r.border).I32(150).I32(151).I32(152).I32(153).I32(r.flag).I32(r.upgradeCost);
    return b;
}

// The GOOD, GOVT, RULE and TERR sections of the fixture: goods Wheat (bonus, tech 2), Silk
// (luxury, tech 4), Iron (strategic, no tech); governments Anarchy (transition), Despotism
// (default, immune to 1, diplomat and spy levels 2 and 3, tech 2) and Republic (tech 5);
// fourteen terrains T0..T13, terrain i with worker job i and pollution result 13 - i.
inline std::vector<SectionBytes> DataSections()
{
    // The count given with each tag has to equal the number of records added after it. Each
    // parts.back() is fetched anew because emplace_back may move the earlier sections.
    std::vector<SectionBytes> parts;
    parts.emplace_back(tag::GOOD, 3);
    Add(Add(Add(parts.back(), Good("Wheat", 0, 2)), Good("Silk", 1, 4)), Good("Iron", 2, -1));
    parts.emplace_back(tag::GOVT, 3);
    Add(parts.back(), Government({.name = "Anarchy", .isTransition = 1}));
    Add(parts.back(), Government({.name = "Despotism",
                                  .isDefault = 1,
                                  .immuneTo = 1,
                                  .diplomat = 2,
                                  .spy = 3,
                                  .requiredTech = 2}));
    Add(parts.back(), Government({.name = "Republic", .requiredTech = 5}));
    parts.emplace_back(tag::RULE, 1);
    Add(parts.back(), Rules({}));
    parts.emplace_back(tag::TERR, 14);
    for (int i = 0; i < 14; ++i)
        Add(parts.back(), Terrain({.name = "T" + std::to_string(i),
                                   .workerJob = i,
                                   .pollution = 13 - i,
                                   .landmark = static_cast<std::uint8_t>(i % 2)}));
    return parts;
}

struct DataSheet
{
    // The default arguments give the whole fixture read as the current version; an older version
    // makes the pages run their upgrades.
    explicit DataSheet(const std::vector<std::uint8_t>& bytes = Join(DataSections()),
                       const CVersionRecord& version = CVersionRecord())
    {
        sheet.SetDocument(&doc);
        CByteStream in(bytes);
        sheet.ReadSections(in, SectionMask(), version);
    }
    // The casts are to references, so a tab number that leads to another kind of page throws
    // std::bad_cast instead of giving a null pointer.
    CPropPageBasicRules& Rules() { return dynamic_cast<CPropPageBasicRules&>(sheet.Page(kTabRule)); }
    CPropPageGovernment& Governments() { return dynamic_cast<CPropPageGovernment&>(sheet.Page(kTabGovt)); }
    CPropPageGoods& Goods() { return dynamic_cast<CPropPageGoods&>(sheet.Page(kTabGood)); }
    CPropPageTerrain& Terrains() { return dynamic_cast<CPropPageTerrain&>(sheet.Page(kTabTerr)); }
    // For requests that answer through a pointer: data is the address of the caller's out value,
    // and the result is what QueryPages returns.
    int Ask(UINT code, std::uint32_t tagValue, void* data, std::int32_t index = -1)
    {
        CDataRequest request(tagValue, data, index);
        return sheet.QueryPages(code, &request);
    }
    // For notices, whose data is a plain number such as a unit class or a part count; the integer
    // type selects the other CDataRequest constructor.
    int Notice(UINT code, std::uint32_t tagValue, std::int32_t index, std::intptr_t data = 0)
    {
        CDataRequest request(tagValue, data, index);
        return sheet.QueryPages(code, &request);
    }
    // The qualification is needed because the member's own name hides the free function.
    std::vector<std::uint8_t> Written(std::uint32_t bits) { return rules_test::Written(sheet, bits); }

    // Declared before the sheet so that it is destroyed after it; the sheet is given its address.
    FakeRulesDocument doc;
    CPropSheetRules sheet;
};
} // namespace rules_test
