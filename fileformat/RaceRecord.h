#pragma once
// One race of the RACE section. The entry whose m_raceNumber is 0 is the barbarians; its city
// names are the names of the barbarian tribes.
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CRaceRecord
{
public:
    static constexpr std::int32_t kRecordVersion = 3;
    static constexpr int kEraCount = 4;
    static constexpr int kFreeTechCount = 4;
    // Body length with three empty name lists.
    static constexpr std::uint32_t kFixedBodyLength = 2388;
    static constexpr std::uint32_t kDefaultGovernorSettings = 17;

    using CityName = FixedText<24>;
    using LeaderName = FixedText<32>;
    using FileName = FixedText<260>;

    CRaceRecord() = default;

    // Every field to its default; the three lists empty.
    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values. A record of version 0
    // moves its flavour bits from m_bonuses to m_flavours and becomes version 3.
    void Read(CByteStream& file);
    // Copies every field; texts are cut to their width - 1, m_aggression clamped to -2..2.
    void CopyFrom(const CRaceRecord& source);

    // Each list gets count empty names (a negative count is 0).
    void SetCityNameCount(std::int32_t count);
    void SetMilitaryLeaderCount(std::int32_t count);
    void SetScientificLeaderCount(std::int32_t count);

    // Bit n of m_bonuses (false outside 0..31).
    bool HasFlag(int n) const { return n >= 0 && n < 32 && (m_bonuses >> n & 1u) != 0; }
    std::uint32_t GetFlags() const { return m_bonuses; }
    std::string GetAdjective() const { return m_adjective.Text(); }
    std::string GetName() const { return m_name.Text(); }
    std::string GetLeaderName() const { return m_leaderName.Text(); }
    std::string GetLeaderTitle() const { return m_leaderTitle.Text(); }
    std::string GetNoun() const { return m_noun.Text(); }
    // m_freeTechs[i]; -1 outside 0..3.
    std::int32_t GetFreeTech(int i) const { return i >= 0 && i < kFreeTechCount ? m_freeTechs[i] : -1; }

    bool operator==(const CRaceRecord&) const = default;

    std::vector<CityName> m_cityNames;
    std::vector<LeaderName> m_militaryLeaders;
    LeaderName m_leaderName;
    FixedText<24> m_leaderTitle;
    FixedText<32> m_quendexKey;
    FixedText<40> m_adjective;
    FixedText<40> m_name;
    FixedText<40> m_noun;
    std::array<FileName, kEraCount> m_eraForwardFiles{};
    std::array<FileName, kEraCount> m_eraReverseFiles{};
    std::int32_t m_cultureGroup = -1; // line of string 1032, -1 none
    std::int32_t m_leaderGender = 0;  // 0 male, 1 female
    std::int32_t m_nounGender = 0;    // 0 masculine, 1 feminine, 2 neuter
    std::int32_t m_aggression = 0;    // -2..2
    std::int32_t m_raceNumber = 0;    // 0: barbarians
    std::int32_t m_shunnedGovernment = -1;
    std::int32_t m_favouriteGovernment = -1;
    std::int32_t m_defaultColour = 0; // 0..31
    std::int32_t m_alternateColour = 0;
    std::array<std::int32_t, kFreeTechCount> m_freeTechs{-1, -1, -1, -1};
    std::uint32_t m_bonuses = 0;
    std::uint32_t m_governorSettings = kDefaultGovernorSettings;
    std::uint32_t m_buildNever = 0;
    std::uint32_t m_buildOften = 0;
    std::int32_t m_plurality = 0; // 0 singular, 1 plural
    std::int32_t m_kingUnit = -1;
    std::uint32_t m_flavours = 0; // bit f: FLAV entry f
    // A record made here has the current version, so that a reload leaves it as it was.
    std::int32_t m_recordVersion = kRecordVersion;
    std::int32_t m_diplomacyIndex = -1; // -1..40
    std::vector<LeaderName> m_scientificLeaders;
};
