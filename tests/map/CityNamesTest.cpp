/*
 * Checks which names AddCity gives to new cities, both for owners with a list of city names and
 * for those without. SetCityNames fills a race's list in the fake document, and Found adds cities
 * and collects their names in order. Names already on the map count as taken, so a second call to
 * Found goes on where the first one stopped. Expected names with Chinese text go through Cp,
 * because the map holds them in the code page.
 */
#include "CodePage.h"
#include "MapTestSupport.h"

#include <gtest/gtest.h>

namespace
{
void SetCityNames(CRaceRecord& race, std::initializer_list<const char*> names)
{
    race.m_cityNames.clear();
    for (const char* n : names)
    {
        race.m_cityNames.emplace_back();
        race.m_cityNames.back().SetText(n);
    }
}

// Adds cities for the owner one after the other and returns their names and automatic flags.
std::vector<std::string> Found(CScenarioMap& map, const CMapOwner& owner, int count,
                               std::vector<int>* autos = nullptr)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        // Seven cities go in a row, and x + y stays even: i = 8 gives (2, 4).
        const int y = 2 + 2 * (i / 7);
        const int n = map.AddCity(2 * (i % 7) + (y % 2), y, 0, owner);
        EXPECT_GE(n, 0);
        names.push_back(map.m_cities[static_cast<std::size_t>(n)].m_name.Text());
        if (autos)
            autos->push_back(map.m_cities[static_cast<std::size_t>(n)].m_autoName);
    }
    return names;
}

std::string Cp(const char* utf8)
{
    return sys::Utf8ToCodePage(utf8);
}
} // namespace

TEST(CityNames, ListNamesThenVariantsRoundByRound)
{
    CFakeDoc doc;
    SetCityNames(doc.races[1], {"A", "B"});
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddCity(14, 14, 0, Race(2));
    map.m_cities[0].m_name.SetText("a"); // taken in other letter case
    std::vector<int> autos;
    const std::vector<std::string> names = Found(map, Race(1), 8, &autos);
    // "A" is taken, so the first round yields just "B". Later rounds go through both names again:
    // with the prefix, with 2, with prefix and 2, then with 3.
    const std::vector<std::string> expected = {"B",   Cp("新的 A"),   Cp("新的 B"),   "A 2",
                                               "B 2", Cp("新的 A 2"), Cp("新的 B 2"), "A 3"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(autos, std::vector<int>(8, 0));
}

TEST(CityNames, FixedVariantsOfThreeNames)
{
    CFakeDoc doc;
    SetCityNames(doc.races[1], {"Tokyo", "Kyoto"});
    SetCityNames(doc.races[2], {"istanbul", "Tenochtitlan"});
    CScenarioMap map;
    MakeMap(map, doc);
    // Tokyo, istanbul and Tenochtitlan have a fixed variant in place of the prefix; Kyoto takes
    // the ordinary one.
    EXPECT_EQ(Found(map, Race(1), 6), (std::vector<std::string>{"Tokyo", "Kyoto", "Neo-Tokyo",
                                                                Cp("新的 Kyoto"), "Tokyo 2", "Kyoto 2"}));
    EXPECT_EQ(Found(map, Race(1), 2), (std::vector<std::string>{"Neo-Tokyo 2", Cp("新的 Kyoto 2")}));
    EXPECT_EQ(Found(map, Race(2), 5),
              (std::vector<std::string>{"istanbul", "Tenochtitlan", "Not Constantinople", "Mingapulco",
                                        "istanbul 2"}));
    // When numbered, istanbul goes back to the ordinary prefix, while Neo-Tokyo above keeps its
    // variant.
    EXPECT_EQ(Found(map, Race(2), 2), (std::vector<std::string>{"Tenochtitlan 2", Cp("新的 istanbul 2")}));
}

TEST(CityNames, NumberedNamesWithoutAList)
{
    CFakeDoc doc;
    doc.races[3].m_adjective.SetText("Zed");
    SetCityNames(doc.races[0], {"Alpha"});
    doc.players.resize(3);
    doc.players[0].m_race = -1; // a player without a race
    doc.players[1].m_race = 3;  // a race without names
    doc.players[2].m_race = 0;  // a race with names
    CScenarioMap map;
    MakeMap(map, doc);
    std::vector<int> autos;
    // The fake document names player 0 "LEAD0".
    EXPECT_EQ(Found(map, Player(0), 2, &autos),
              (std::vector<std::string>{Cp("城市1 (LEAD0)"), Cp("城市2 (LEAD0)")}));
    EXPECT_EQ(Found(map, Player(1), 1, &autos), std::vector<std::string>{Cp("城市1 (Zed)")});
    // Player 1 and race 3 share the adjective "Zed", so they share one numbering and this city
    // gets 2.
    EXPECT_EQ(Found(map, Race(3), 1, &autos), std::vector<std::string>{Cp("城市2 (Zed)")});
    EXPECT_EQ(Found(map, Player(2), 1, &autos), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(autos, (std::vector<int>{1, 1, 1, 1, 0}));
    // A free number below the highest one is taken first.
    map.m_cities[0].m_name.SetText("x");
    EXPECT_EQ(Found(map, Player(0), 1), std::vector<std::string>{Cp("城市1 (LEAD0)")});
}
