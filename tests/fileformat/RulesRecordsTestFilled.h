/*
 * Builds rules records twice from one small seed, once through their members and once as file
 * bytes, so that reading and writing can be checked against something independent of both.
 * ExpectLayout compares the two forms in both directions. ExpectCuts shortens a layout to each
 * listed length, reads it over an older record and builds the expected record by copying the
 * leading fields from the source. The filled record, the layout and the field list of a type must
 * agree on order and values, so a change to one has to be made in the others.
 */
#pragma once
// Buildings, governments, techs and the smaller rules records: records with every field away
// from its default, the same records laid out byte by byte as the file holds them, and the
// fields of each record in file order for the cut-record tables.
#include "BuildingRecord.h"
#include "CitizenRecord.h"
#include "CultureRecord.h"
#include "DifficultyRecord.h"
#include "EraRecord.h"
#include "EspionageRecord.h"
#include "ExperienceRecord.h"
#include "GovernmentRecord.h"
#include "RulesRecordsTestFixtures.h"
#include "TechRecord.h"
#include "TerraformRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rules_fixture
{
// A record body put together field by field, little-endian.
class Body
{
public:
    // The wide parameter takes signed numbers and flag words with the top bit set alike, and only
    // the low 32 bits are written. 0xC0000011 becomes 11 00 00 C0, and -1 becomes four FF bytes.
    Body& I32(std::int64_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Body& U8(std::uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    // The text, then zeros up to width.
    Body& Text(std::string_view s, std::size_t width)
    {
        // The size after the resize is the field's start plus width, so a longer text is cut to
        // width and has no zero behind it. The callers here keep their texts shorter than the
        // field.
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        m_bytes.resize(m_bytes.size() + width - s.size(), 0);
        return *this;
    }
    template <class Raw> Body& RawBytes(const Raw& raw)
    {
        // No stop at a zero byte: bytes behind a terminator are copied too. The cast keeps a char
        // such as 0x81 as that same byte.
        for (char c : raw)
            m_bytes.push_back(static_cast<std::uint8_t>(c));
        return *this;
    }
    const Bytes& Data() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }
    // Length and body.
    Bytes Framed() const
    {
        // The qualified name is needed because this member hides the namespace function of the
        // same name.
        return rules_fixture::Framed(static_cast<std::uint32_t>(Size()), m_bytes, Size());
    }

private:
    Bytes m_bytes;
};

// Fields of a record in file order: each copies its field from the second record to the first.
template <class R> using Take = void (*)(R&, const R&);
// The lambda captures nothing, so it converts to the plain function pointer that Take is. It
// assigns the whole member, so an array or a vector counts as one field.
#define TAKE(R, member) [](R& d, const R& s) { d.member = s.member; }

// The prior record with the first k fields taken from the source.
template <class R> R TakeFirst(R prior, const R& source, const std::vector<Take<R>>& fields, std::size_t k)
{
    // prior is a copy, so the caller's record stays as it was. A k beyond the list takes every
    // field.
    for (std::size_t i = 0; i < k && i < fields.size(); ++i)
        fields[i](prior, source);
    return prior;
}

// One row of a cut-record table: the body length, how many fields (in file order) the reader
// takes, and what else the reader makes of the bytes (nothing when null).
template <class R> struct Cut
{
    // Counts the body only, without the four length bytes in front of it.
    std::size_t length;
    std::size_t fieldsRead;
    // The default lets a row be written as {64, 1}; a lambda without captures can be given as the
    // third value.
    void (*adjust)(R&) = nullptr;
};

// The written record is the layout, and the layout reads as the record.
template <class R> void ExpectLayout(const R& filled, const Body& layout, std::uint32_t bodyLength)
{
    // The fixed number catches a field added to or dropped from the layout, even if the record
    // class was changed in the same way.
    EXPECT_EQ(layout.Size(), bodyLength);
    EXPECT_EQ(Written(filled), layout.Framed());
    EXPECT_TRUE(ReadFrom<R>(layout.Framed()) == filled);
}

// Reads the layout cut to each length (longer ones padded) over the prior record, followed by a
// byte the reader must leave; fix (when set) applies what the reader does to fields it lacks.
template <class R>
void ExpectCuts(const Body& layout, const R& source, const R& prior, const std::vector<Take<R>>& fields,
                const std::vector<Cut<R>>& cuts, void (*fix)(R&, std::size_t) = nullptr)
{
    for (const Cut<R>& c : cuts)
    {
        SCOPED_TRACE(c.length);
        Bytes body = layout.Data();
        // The body only grows here; shorter rows are cut by the count passed to Framed. For a
        // 300-byte row over a 268-byte layout the last 32 bytes are 0xEE.
        body.resize(std::max(body.size(), c.length), 0xEE);
        CByteStream s(Framed(static_cast<std::uint32_t>(c.length), body, c.length, {0xA5}));
        R rec = prior;
        rec.Read(s);
        // The reader has to end exactly behind the body, whether fields were missing or bytes were
        // left over, or the next record in a file would be read from the wrong place. The 0xA5 is
        // then still unread.
        EXPECT_EQ(s.Tell(), 4 + c.length);
        // The order matters: fields are copied first, then fix sets what every read does to absent
        // ones, and adjust has the last word for its row. The 99-byte tech row needs this, as its
        // flavours are zeroed by fix and then set to 107.
        R expected = TakeFirst(prior, source, fields, c.fieldsRead);
        if (fix)
            fix(expected, c.fieldsRead);
        if (c.adjust)
            c.adjust(expected);
        EXPECT_TRUE(rec == expected);
    }
}

// Gives each seed its own text, so a field left from the prior record (seed 2) differs from one
// that was read (seed 1).
inline std::string Seeded(const char* text, int s)
{
    return text + std::to_string(s);
}

// Bytes behind the terminator of the reserved text, to show that it is carried whole.
inline std::array<char, 64> ReservedText(int s)
{
    // All bytes start as zero. For seed 1 the text takes the first 10, byte 40 is 'B' and byte 63
    // is 0x81, so a copy that stops at the terminator or drops the last byte does not match.
    std::array<char, 64> raw{};
    const std::string t = Seeded("reserved ", s);
    std::copy(t.begin(), t.end(), raw.begin());
    raw[40] = static_cast<char>('A' + s);
    raw[63] = static_cast<char>(0x80 + s);
    return raw;
}

// Field n of the building table holds 100 s + n; the flag words hold no bit that an upgrade moves.
inline CBuildingRecord FilledBuilding(int s = 1)
{
    CBuildingRecord b;
    b.m_reservedText.raw = ReservedText(s);
    b.m_name.SetText(Seeded("神庙", s));
    b.m_quendexKey.SetText(Seeded("BLDG_Temple", s));
    // Distinct numbers make two swapped fields show up as a mismatch, and the number names the
    // field: 108 is field 8 of seed 1, the cost.
    const int v = 100 * s;
    b.m_doubledHappiness = v + 4;
    b.m_actsAsAllCities = v + 5;
    b.m_actsAsContinent = v + 6;
    b.m_requiredBuilding = v + 7;
    b.m_cost = v + 8;
    b.m_culture = v + 9;
    b.m_bombardDefence = v + 10;
    b.m_navalBombardDefence = v + 11;
    b.m_defenceBonus = v + 12;
    b.m_reservedValue = v + 13;
    b.m_upkeep = v + 14;
    b.m_happyAllCities = v + 15;
    b.m_happy = v + 16;
    b.m_unhappyAllCities = v + 17;
    b.m_unhappy = v + 18;
    b.m_requiredBuildingCount = v + 19;
    b.m_airDefence = v + 20;
    b.m_navalDefence = v + 21;
    b.m_pollution = v + 22;
    b.m_production = v + 23;
    b.m_requiredGovernment = v + 24;
    b.m_spaceshipPart = v + 25;
    b.m_requiredTech = v + 26;
    b.m_obsoleteWith = v + 27;
    b.m_requiredResource1 = v + 28;
    b.m_requiredResource2 = v + 29;
    // A body that ends before the version is upgraded from version 0, so these words must come
    // through that unchanged. Characteristics use bits 4..8 and the low seed bits, not 10..16; the
    // wonder words avoid bit 9 in the first and bit 15 in the second. Improvement bits 30 and 31,
    // where those would go, are already set.
    b.m_improvementFlags = 0xC0000001u | static_cast<std::uint32_t>(s) << 4;
    b.m_characteristics = 0x1F0u | static_cast<std::uint32_t>(s);
    b.m_wonderFlags1 = 0xC00u | static_cast<std::uint32_t>(s);
    b.m_wonderFlags2 = 0x30000u | static_cast<std::uint32_t>(s);
    b.m_armiesRequired = v + 34;
    b.m_flavours = 0x40u | static_cast<std::uint32_t>(s);
    // Not v + 36 like its neighbours: a read ends with version 4, so another number would not
    // survive the round trip.
    b.m_recordVersion = 4;
    b.m_producedUnit = v + 37;
    b.m_productionFrequency = v + 38;
    return b;
}

inline Body BuildingLayout(int s = 1)
{
    Body b;
    b.RawBytes(ReservedText(s)).Text(Seeded("神庙", s), 32).Text(Seeded("BLDG_Temple", s), 32);
    // Fields 4 to 29 are 26 words, at bytes 128 to 231.
    for (int n = 4; n <= 29; ++n)
        b.I32(100 * s + n);
    // Nine words from byte 232 to the end at 268. The flag words break the 100 s + n pattern and
    // have to match FilledBuilding by hand.
    b.I32(0xC0000001u | static_cast<std::uint32_t>(s) << 4)
        .I32(0x1F0u | static_cast<std::uint32_t>(s))
        .I32(0xC00u | static_cast<std::uint32_t>(s))
        .I32(0x30000u | static_cast<std::uint32_t>(s))
        .I32(100 * s + 34)
        .I32(0x40u | static_cast<std::uint32_t>(s))
        .I32(4)
        .I32(100 * s + 37)
        .I32(100 * s + 38);
    return b;
}

inline std::vector<Take<CBuildingRecord>> BuildingFields()
{
    using R = CBuildingRecord;
    // A field's position here is its number in the cut table, so an entry added or moved shifts
    // the meaning of the rows behind it.
    return {TAKE(R, m_reservedText),
            TAKE(R, m_name),
            TAKE(R, m_quendexKey),
            TAKE(R, m_doubledHappiness),
            TAKE(R, m_actsAsAllCities),
            TAKE(R, m_actsAsContinent),
            TAKE(R, m_requiredBuilding),
            TAKE(R, m_cost),
            TAKE(R, m_culture),
            TAKE(R, m_bombardDefence),
            TAKE(R, m_navalBombardDefence),
            TAKE(R, m_defenceBonus),
            TAKE(R, m_reservedValue),
            TAKE(R, m_upkeep),
            TAKE(R, m_happyAllCities),
            TAKE(R, m_happy),
            TAKE(R, m_unhappyAllCities),
            TAKE(R, m_unhappy),
            TAKE(R, m_requiredBuildingCount),
            TAKE(R, m_airDefence),
            TAKE(R, m_navalDefence),
            TAKE(R, m_pollution),
            TAKE(R, m_production),
            TAKE(R, m_requiredGovernment),
            TAKE(R, m_spaceshipPart),
            TAKE(R, m_requiredTech),
            TAKE(R, m_obsoleteWith),
            TAKE(R, m_requiredResource1),
            TAKE(R, m_requiredResource2),
            TAKE(R, m_improvementFlags),
            TAKE(R, m_characteristics),
            TAKE(R, m_wonderFlags1),
            TAKE(R, m_wonderFlags2),
            TAKE(R, m_armiesRequired),
            TAKE(R, m_flavours),
            TAKE(R, m_recordVersion),
            TAKE(R, m_producedUnit),
            TAKE(R, m_productionFrequency)};
}

inline CGovernmentRecord FilledGovernment(int s = 1, int relations = 3)
{
    CGovernmentRecord g;
    // The numbers follow the fields, with gaps where a field is a text, a list or the title count.
    const int v = 100 * s;
    g.m_defaultGovernment = v + 1;
    g.m_transitionGovernment = v + 2;
    g.m_requiresMaintenance = v + 3;
    g.m_reservedFlag = v + 4;
    g.m_standardPenalty = v + 5;
    g.m_standardTradeBonus = v + 6;
    g.m_name.SetText(Seeded("共和制", s));
    g.m_quendexKey.SetText(Seeded("GOVT_Republic", s));
    for (int k = 0; k < 4; ++k)
    {
        // The seed and slot together give every pair its own text: seed 1 has "male 10" to "male
        // 13", seed 2 "male 20" to "male 23".
        g.m_titles[static_cast<std::size_t>(k)].m_male.SetText(Seeded("male ", 10 * s + k));
        g.m_titles[static_cast<std::size_t>(k)].m_female.SetText(Seeded("female ", 10 * s + k));
    }
    g.m_corruption = v + 10;
    g.m_immuneTo = v + 11;
    g.m_diplomatLevel = v + 12;
    g.m_spyLevel = v + 13;
    // The list is filled directly because AddRelation would limit 150 to 100. Values depend on the
    // position alone, so a longer list begins with the same relations as a shorter one, which the
    // test of the cap relies on.
    for (int i = 0; i < relations; ++i)
        g.m_relations.push_back({v + 50 + i, -(v + 50 + i)});
    g.m_hurryMethod = v + 16;
    g.m_assimilationChance = v + 17;
    g.m_conscriptionLimit = v + 18;
    g.m_militaryPoliceLimit = v + 19;
    // Stays within 1..4, because the reader limits this count and a number like 120 would come
    // back as 4. Seed 1 gives 2, seed 2 gives 3.
    g.m_titleCount = 1 + s % 4;
    g.m_requiredTech = v + 21;
    g.m_rateCap = v + 22;
    g.m_workerRate = v + 23;
    // Steps of 100 keep the three words apart from each other and from the fields next to them:
    // 124, 224 and 324 for seed 1.
    g.m_reserved = {v + 24, v + 124, v + 224};
    g.m_freeUnits = v + 25;
    g.m_freeUnitsPerTown = v + 26;
    g.m_freeUnitsPerCity = v + 27;
    g.m_freeUnitsPerMetropolis = v + 28;
    g.m_unitCost = v + 29;
    g.m_warWeariness = v + 30;
    g.m_xenophobia = v + 31;
    g.m_forcedResettlement = v + 32;
    return g;
}

// reserved: the value written in each relation's first word.
inline Body GovernmentLayout(int s = 1, int relations = 3, std::int32_t reserved = 0)
{
    Body b;
    const int v = 100 * s;
    for (int n = 1; n <= 6; ++n)
        b.I32(v + n);
    // The government's name has 64 bytes, its key and each title 32.
    b.Text(Seeded("共和制", s), 64).Text(Seeded("GOVT_Republic", s), 32);
    for (int k = 0; k < 4; ++k)
        b.Text(Seeded("male ", 10 * s + k), 32).Text(Seeded("female ", 10 * s + k), 32);
    // Four numbers from byte 376 and then the count at 392, which here is the true number of
    // relations. Tests that need a false count overwrite it afterwards.
    b.I32(v + 10).I32(v + 11).I32(v + 12).I32(v + 13).I32(relations);
    // Each relation is 12 bytes: a word that the record does not keep, then the propaganda and
    // resistance modifiers.
    for (int i = 0; i < relations; ++i)
        b.I32(reserved).I32(v + 50 + i).I32(-(v + 50 + i));
    // The fifth of these eight words is the title count, which uses the same formula as
    // FilledGovernment.
    b.I32(v + 16).I32(v + 17).I32(v + 18).I32(v + 19).I32(1 + s % 4).I32(v + 21).I32(v + 22).I32(v + 23);
    b.I32(v + 24).I32(v + 124).I32(v + 224);
    for (int n = 25; n <= 32; ++n)
        b.I32(v + n);
    return b;
}

inline CTechRecord FilledTech(int s = 1)
{
    CTechRecord t;
    const int v = 100 * s;
    t.m_name.SetText(Seeded("青铜器", s));
    t.m_quendexKey.SetText(Seeded("TECH_Bronze", s));
    t.m_cost = v + 1;
    t.m_era = v + 2;
    t.m_reserved = v + 3;
    // Negative, so that a reader that lost the sign would be noticed; seed 1 gives -104.
    t.m_x = -(v + 4);
    t.m_y = v + 5;
    t.m_prerequisites = {v + 6, v + 7, v + 8, v + 9};
    // Bits 0 to 22 are set except where the seed flips one, so seed 1 gives 0x7FFFFE. Bit 22 is
    // the highest flag the tests name.
    t.m_flags = 0x7FFFFFu ^ static_cast<std::uint32_t>(s);
    t.m_flavours = 0x40u | static_cast<std::uint32_t>(s); // no bit that the upgrade moves
    t.m_recordVersion = 1;
    return t;
}

// With a version other than 1 the bytes no longer match what FilledTech writes; the upgrade test
// uses that to feed old records to the reader.
inline Body TechLayout(int s = 1, std::int32_t version = 1)
{
    Body b;
    const int v = 100 * s;
    b.Text(Seeded("青铜器", s), 32).Text(Seeded("TECH_Bronze", s), 32);
    b.I32(v + 1).I32(v + 2).I32(v + 3).I32(-(v + 4)).I32(v + 5);
    b.I32(v + 6).I32(v + 7).I32(v + 8).I32(v + 9);
    b.I32(0x7FFFFFu ^ static_cast<std::uint32_t>(s)).I32(0x40u | static_cast<std::uint32_t>(s)).I32(version);
    return b;
}

inline std::vector<Take<CTechRecord>> TechFields()
{
    using R = CTechRecord;
    // The four prerequisites are one entry, so there are 11 fields for 14 values.
    return {TAKE(R, m_name),     TAKE(R, m_quendexKey),    TAKE(R, m_cost),
            TAKE(R, m_era),      TAKE(R, m_reserved),      TAKE(R, m_x),
            TAKE(R, m_y),        TAKE(R, m_prerequisites), TAKE(R, m_flags),
            TAKE(R, m_flavours), TAKE(R, m_recordVersion)};
}

inline CCitizenRecord FilledCitizen(int s = 1)
{
    CCitizenRecord c;
    c.m_defaultCitizen = s;
    c.m_name.SetText(Seeded("艺人", s));
    c.m_quendexKey.SetText(Seeded("CTZN_Entertainer", s));
    c.m_pluralName.SetText(Seeded("艺人们", s));
    // With steps of 10, seed 1 fills 11 to 16 and seed 2 fills 21 to 26, so no number is shared
    // between the two.
    c.m_prerequisite = 10 * s + 1;
    c.m_luxuries = 10 * s + 2;
    // The negative value checks that the sign is carried through.
    c.m_research = -(10 * s + 3);
    c.m_taxes = 10 * s + 4;
    c.m_corruption = 10 * s + 5;
    c.m_construction = 10 * s + 6;
    return c;
}

inline Body CitizenLayout(int s = 1)
{
    Body b;
    // The number comes before the texts here: 4 + 3 * 32 + 6 * 4 = 124 bytes.
    b.I32(s)
        .Text(Seeded("艺人", s), 32)
        .Text(Seeded("CTZN_Entertainer", s), 32)
        .Text(Seeded("艺人们", s), 32);
    b.I32(10 * s + 1).I32(10 * s + 2).I32(-(10 * s + 3)).I32(10 * s + 4).I32(10 * s + 5).I32(10 * s + 6);
    return b;
}

inline std::vector<Take<CCitizenRecord>> CitizenFields()
{
    using R = CCitizenRecord;
    return {TAKE(R, m_defaultCitizen), TAKE(R, m_name),        TAKE(R, m_quendexKey), TAKE(R, m_pluralName),
            TAKE(R, m_prerequisite),   TAKE(R, m_luxuries),    TAKE(R, m_research),   TAKE(R, m_taxes),
            TAKE(R, m_corruption),     TAKE(R, m_construction)};
}

inline CCultureRecord FilledCulture(int s = 1)
{
    CCultureRecord c;
    c.m_name.SetText(Seeded("钦佩", s));
    c.m_propagandaChance = 10 * s + 1;
    c.m_ratioPercentage = 10 * s + 2;
    // The denominator stands before the numerator in the file, and the numbers 3 and 4 follow that
    // order. Swapping them here would no longer match CultureLayout.
    c.m_ratioDenominator = 10 * s + 3;
    c.m_ratioNumerator = 10 * s + 4;
    c.m_initialResistance = 10 * s + 5;
    c.m_continuedResistance = 10 * s + 6;
    return c;
}

inline Body CultureLayout(int s = 1)
{
    Body b;
    // A 64-byte name and six words, 88 bytes in all.
    b.Text(Seeded("钦佩", s), 64);
    for (int n = 1; n <= 6; ++n)
        b.I32(10 * s + n);
    return b;
}

inline std::vector<Take<CCultureRecord>> CultureFields()
{
    using R = CCultureRecord;
    return {TAKE(R, m_name),
            TAKE(R, m_propagandaChance),
            TAKE(R, m_ratioPercentage),
            TAKE(R, m_ratioDenominator),
            TAKE(R, m_ratioNumerator),
            TAKE(R, m_initialResistance),
            TAKE(R, m_continuedResistance)};
}

inline CDifficultyRecord FilledDifficulty(int s = 1)
{
    CDifficultyRecord d;
    d.m_name.SetText(Seeded("皇帝", s));
    // Fourteen numbers would run past a step of 10 and make the seeds overlap, so the step is 100.
    const int v = 100 * s;
    d.m_contentCitizens = v + 1;
    d.m_governmentTransition = v + 2;
    d.m_aiDefensiveLandUnits = v + 3;
    d.m_aiOffensiveLandUnits = v + 4;
    d.m_startUnit1Count = v + 5;
    d.m_startUnit2Count = v + 6;
    d.m_extraFreeSupport = v + 7;
    d.m_freeSupportPerCity = v + 8;
    d.m_bonusAgainstBarbarians = v + 9;
    d.m_costFactor = v + 10;
    d.m_optimalCitiesPercentage = v + 11;
    d.m_aiTradeRate = v + 12;
    d.m_corruptionPercentage = v + 13;
    d.m_quelledPerMilitaryUnit = v + 14;
    return d;
}

inline Body DifficultyLayout(int s = 1)
{
    Body b;
    // A 64-byte name and fourteen words, 120 bytes in all; word n holds 100 s + n, as in
    // FilledDifficulty.
    b.Text(Seeded("皇帝", s), 64);
    for (int n = 1; n <= 14; ++n)
        b.I32(100 * s + n);
    return b;
}

inline std::vector<Take<CDifficultyRecord>> DifficultyFields()
{
    using R = CDifficultyRecord;
    return {TAKE(R, m_name),
            TAKE(R, m_contentCitizens),
            TAKE(R, m_governmentTransition),
            TAKE(R, m_aiDefensiveLandUnits),
            TAKE(R, m_aiOffensiveLandUnits),
            TAKE(R, m_startUnit1Count),
            TAKE(R, m_startUnit2Count),
            TAKE(R, m_extraFreeSupport),
            TAKE(R, m_freeSupportPerCity),
            TAKE(R, m_bonusAgainstBarbarians),
            TAKE(R, m_costFactor),
            TAKE(R, m_optimalCitiesPercentage),
            TAKE(R, m_aiTradeRate),
            TAKE(R, m_corruptionPercentage),
            TAKE(R, m_quelledPerMilitaryUnit)};
}

inline CEraRecord FilledEra(int s = 1)
{
    CEraRecord e;
    e.m_name.SetText(Seeded("中世纪", s));
    e.m_quendexKey.SetText(Seeded("ERAS_Middle_Ages", s));
    for (std::size_t k = 0; k < 5; ++k)
        e.m_researcherNames[k].SetText(Seeded("学者", 10 * s + static_cast<int>(k)));
    // Stays within 1..5, the number of name slots: 2 for seed 1 and 3 for seed 2. All five names
    // are filled either way, so those beyond the count have to be carried as well.
    e.m_researcherNameCount = 1 + s % 5;
    e.m_trailingValue = 100 * s + 7;
    return e;
}

inline Body EraLayout(int s = 1)
{
    Body b;
    // Texts of 64 and 32 bytes, five names of 32 and two words make 64 + 32 + 160 + 8 = 264 bytes.
    b.Text(Seeded("中世纪", s), 64).Text(Seeded("ERAS_Middle_Ages", s), 32);
    for (int k = 0; k < 5; ++k)
        b.Text(Seeded("学者", 10 * s + k), 32);
    b.I32(1 + s % 5).I32(100 * s + 7);
    return b;
}

inline std::vector<Take<CEraRecord>> EraFields()
{
    using R = CEraRecord;
    // The five researcher names are copied as one field.
    return {TAKE(R, m_name), TAKE(R, m_quendexKey), TAKE(R, m_researcherNames),
            TAKE(R, m_researcherNameCount), TAKE(R, m_trailingValue)};
}

inline CEspionageRecord FilledEspionage(int s = 1)
{
    CEspionageRecord e;
    e.m_description.SetText(Seeded("窃取科技: 从敌方城市偷取一项科技 ", s));
    e.m_name.SetText(Seeded("窃取科技", s));
    e.m_quendexKey.SetText(Seeded("ESPN_Steal_Tech", s));
    e.m_performers = 0x100u | static_cast<std::uint32_t>(s); // an unknown bit is kept
    e.m_baseCost = 100 * s + 5;
    return e;
}

inline Body EspionageLayout(int s = 1)
{
    Body b;
    // The description comes first, then the name and the key, in fields of 128, 64 and 32 bytes;
    // with the two words the body has 232 bytes.
    b.Text(Seeded("窃取科技: 从敌方城市偷取一项科技 ", s), 128)
        .Text(Seeded("窃取科技", s), 64)
        .Text(Seeded("ESPN_Steal_Tech", s), 32)
        .I32(0x100 | s)
        .I32(100 * s + 5);
    return b;
}

inline std::vector<Take<CEspionageRecord>> EspionageFields()
{
    using R = CEspionageRecord;
    return {TAKE(R, m_description), TAKE(R, m_name), TAKE(R, m_quendexKey), TAKE(R, m_performers),
            TAKE(R, m_baseCost)};
}

inline CExperienceRecord FilledExperience(int s = 1)
{
    CExperienceRecord e;
    e.m_name.SetText(Seeded("老兵", s));
    e.m_hitPointsBase = 10 * s + 1;
    e.m_retreatChance = 10 * s + 2;
    return e;
}

inline Body ExperienceLayout(int s = 1)
{
    Body b;
    // The shortest of these bodies: a 32-byte name and two words, 40 bytes.
    b.Text(Seeded("老兵", s), 32).I32(10 * s + 1).I32(10 * s + 2);
    return b;
}

inline std::vector<Take<CExperienceRecord>> ExperienceFields()
{
    using R = CExperienceRecord;
    return {TAKE(R, m_name), TAKE(R, m_hitPointsBase), TAKE(R, m_retreatChance)};
}

inline CTerraformRecord FilledTerraform(int s = 1)
{
    CTerraformRecord t;
    t.m_name.SetText(Seeded("机场", s));
    t.m_quendexKey.SetText(Seeded("TFRM_Airfield", s));
    t.m_turns = 10 * s + 1;
    t.m_requiredTech = 10 * s + 2;
    t.m_requiredResource1 = 10 * s + 3;
    t.m_requiredResource2 = 10 * s + 4;
    // The order text is the last field, behind the numbers and apart from the other two texts.
    t.m_orderText.SetText(Seeded("建造机场", s));
    return t;
}

inline Body TerraformLayout(int s = 1)
{
    Body b;
    b.Text(Seeded("机场", s), 32).Text(Seeded("TFRM_Airfield", s), 32);
    // Four words stand between the second and the third text, so the order text starts at byte 80
    // and the body ends at 112.
    b.I32(10 * s + 1).I32(10 * s + 2).I32(10 * s + 3).I32(10 * s + 4).Text(Seeded("建造机场", s), 32);
    return b;
}

inline std::vector<Take<CTerraformRecord>> TerraformFields()
{
    using R = CTerraformRecord;
    return {TAKE(R, m_name),         TAKE(R, m_quendexKey),        TAKE(R, m_turns),
            TAKE(R, m_requiredTech), TAKE(R, m_requiredResource1), TAKE(R, m_requiredResource2),
            TAKE(R, m_orderText)};
}
} // namespace rules_fixture
