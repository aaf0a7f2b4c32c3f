#pragma once
// One form of government of the GOVT section, with one relation entry toward every government
// of the table (entry i concerns government i).
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class CGovernmentRecord
{
public:
    // Body length with no relations; each relation adds kRelationBytes.
    static constexpr std::uint32_t kFixedBodyLength = 472;
    static constexpr std::uint32_t kRelationBytes = 12;
    static constexpr int kMaxTitles = 4;
    // More relations than any table of governments needs; a file's count beyond it is cut.
    static constexpr std::int32_t kMaxRelations = 4096;
    static constexpr std::int32_t kMinModifier = -100;
    static constexpr std::int32_t kMaxModifier = 100;

    struct Relation
    {
        std::int32_t m_propaganda = 0; // -100..100, toward government i
        std::int32_t m_resistance = 0; // -100..100, of government i
        bool operator==(const Relation&) const = default;
    };
    struct Title
    {
        FixedText<32> m_male;
        FixedText<32> m_female;
        bool operator==(const Title&) const = default;
    };

    CGovernmentRecord() = default;

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values. A relation count that is
    // read replaces the relations: never more than the body holds nor than kMaxRelations, and a
    // negative count is 0. A title count is kept within 0..4.
    void Read(CByteStream& file);

    void ClearTitles();
    // The part before the first '/' is the male title, the part after it the female title;
    // without '/' the whole text is the male title and the female title stays. Four at most.
    void AddTitle(std::string_view text);
    std::int32_t GetTitleCount() const { return m_titleCount; }

    void AddRelation(std::int32_t propaganda, std::int32_t resistance);
    // Removes relation i (nothing outside the list); the later ones move down.
    void RemoveRelation(std::int32_t i);
    // n zeroed relations (a negative n is 0, at most kMaxRelations).
    void SetRelationCount(std::int32_t n);
    std::int32_t GetRelationCount() const { return static_cast<std::int32_t>(m_relations.size()); }
    // Clamped to -100..100; ignored outside the list.
    void SetPropagandaModifier(std::int32_t i, std::int32_t value);
    void SetResistanceModifier(std::int32_t i, std::int32_t value);

    bool operator==(const CGovernmentRecord&) const = default;

    std::int32_t m_defaultGovernment = 0;    // 0 or 1; one government of the table at most
    std::int32_t m_transitionGovernment = 0; // 0 or 1; one government of the table at most
    std::int32_t m_requiresMaintenance = 0;
    std::int32_t m_reservedFlag = 0; // carried unchanged
    std::int32_t m_standardPenalty = 0;
    std::int32_t m_standardTradeBonus = 0;
    FixedText<64> m_name;
    FixedText<32> m_quendexKey;
    std::array<Title, kMaxTitles> m_titles{}; // the first m_titleCount are in use
    std::int32_t m_corruption = 0;            // 0..5
    std::int32_t m_immuneTo = -1;             // ESPN
    std::int32_t m_diplomatLevel = 1;         // EXPR
    std::int32_t m_spyLevel = 1;              // EXPR
    std::vector<Relation> m_relations;
    std::int32_t m_hurryMethod = 0;           // 0 none, 1 forced labour, 2 paid labour
    std::int32_t m_assimilationChance = 0;    // 0..100
    std::int32_t m_conscriptionLimit = 0;     // 0..255
    std::int32_t m_militaryPoliceLimit = 0;   // 0..100
    std::int32_t m_titleCount = 0;            // 0..4
    std::int32_t m_requiredTech = -1;         // TECH
    std::int32_t m_rateCap = 5;               // 5..10
    std::int32_t m_workerRate = 2;            // 1..20
    std::array<std::int32_t, 3> m_reserved{}; // carried unchanged
    std::int32_t m_freeUnits = 0;             // -1 all units free, else 0..1000
    std::int32_t m_freeUnitsPerTown = 0;      // -100..100
    std::int32_t m_freeUnitsPerCity = 0;
    std::int32_t m_freeUnitsPerMetropolis = 0;
    std::int32_t m_unitCost = 0;     // 0..1000
    std::int32_t m_warWeariness = 0; // 0 none, 1 low, 2 high
    std::int32_t m_xenophobia = 0;
    std::int32_t m_forcedResettlement = 0;
};
