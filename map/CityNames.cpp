/*
 * Finds an unused name for a new city from its owner. Owners with a race that has a city list draw
 * on that list, in rounds of ever more altered names; the others get a numbered name. Each
 * candidate is built in the game's code page and tested with IsCityNameUnique, and the first free
 * one is returned.
 */
#include "CodePage.h"
#include "PlayerRecord.h"
#include "RaceRecord.h"
#include "ResString.h"
#include "ScenarioMap.h"

#include <cctype>

namespace
{
constexpr unsigned IDS_CITY_NUMBERED_RACE = 456;
constexpr unsigned IDS_CITY_NUMBERED_PLAYER = 457;
constexpr unsigned IDS_CITY_NAME = 458;
constexpr unsigned IDS_CITY_NAME_ROUND = 459;
constexpr unsigned IDS_CITY_NEW = 460;
constexpr unsigned IDS_CITY_NEW_ROUND = 461;

// Both strings must end together, so a mere prefix does not match.
bool SameNoCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// A string-table format in the game's code page.
std::string Format(unsigned id, const std::vector<vorn::PrintfArg>& args)
{
    // The format is converted before the arguments go in, so text arguments must already be in the
    // code page.
    return vorn::FormatPrintf(sys::Utf8ToCodePage(vorn::LoadResString(id)), args);
}
} // namespace

// Sets automatic to true for numbered names and false for names from a race's list. A player owner
// is first mapped to its race; a missing player record leaves race at -1.
std::string CScenarioMap::MakeCityName(const CMapOwner& owner, bool& automatic)
{
    automatic = true;
    int race = -1;
    if (owner.m_nType == OWNER_RACE)
        race = owner.m_nIndex;
    else if (const CPlayerRecord* p = owner.m_nType == OWNER_PLAYER
                                          ? GetRecord<CPlayerRecord>(tag::LEAD, owner.m_nIndex)
                                          : nullptr)
        race = p->m_race;

    // Numbered names: the first free n = 1, 2, ...; at most one more than there are cities.
    auto numbered = [&](unsigned id, const std::string& label)
    {
        for (long long n = 1;; ++n)
        {
            std::string name = Format(id, {n, label});
            if (IsCityNameUnique(name, -1))
                return name;
        }
    };
    if (race < 0)
    {
        std::string player;
        CDataRequest r(tag::LEAD, &player, owner.m_nIndex);
        SendRequest(WMU_GETNAME, &r);
        return numbered(IDS_CITY_NUMBERED_PLAYER, sys::Utf8ToCodePage(player));
    }
    const CRaceRecord* record = GetRecord<CRaceRecord>(tag::RACE, race);
    // Without a race record the numbered name has an empty label.
    if (!record || record->m_cityNames.empty())
        return numbered(IDS_CITY_NUMBERED_RACE, record ? record->GetAdjective() : std::string());

    automatic = false;
    std::vector<std::string> names;
    for (const CRaceRecord::CityName& n : record->m_cityNames)
        names.push_back(n.Text());
    // Each round takes at least one name off the free ones, so the rounds end.
    for (long long round = 0;; ++round)
    {
        // All names in plain form are tried before the altered forms below. Round 0 uses them
        // bare; round 1 adds the number 2.
        for (const std::string& n : names)
        {
            std::string name =
                round == 0 ? Format(IDS_CITY_NAME, {n}) : Format(IDS_CITY_NAME_ROUND, {n, round + 1});
            if (IsCityNameUnique(name, -1))
                return name;
        }
        for (const std::string& n : names)
        {
            std::string name;
            if (round == 0)
            {
                // These special names belong to round 0; later rounds keep just the Tokyo case, as
                // in "Neo-Tokyo 2", since a fixed text could not become unique.
                if (SameNoCase(n, "Tokyo"))
                    name = "Neo-" + n;
                else if (SameNoCase(n, "Istanbul"))
                    name = "Not Constantinople";
                else if (SameNoCase(n, "Tenochtitlan"))
                    name = "Mingapulco";
                else
                    name = Format(IDS_CITY_NEW, {n});
            }
            else if (SameNoCase(n, "Tokyo"))
                name = vorn::FormatPrintf("Neo-%s %d", {n, round + 1});
            else
                name = Format(IDS_CITY_NEW_ROUND, {n, round + 1});
            if (IsCityNameUnique(name, -1))
                return name;
        }
    }
}
