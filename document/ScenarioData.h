#pragma once
// The owner of the scenario sections GAME (one CGameRecord) and LEAD (the players), and of the
// 32 player colour palettes with their colour swatches. It reads and writes the two sections,
// builds player lists with defaults from the rules, keeps player and GAME references valid when
// the rules change, and answers the data requests about GAME and LEAD.
#include "DataRequest.h"
#include "GameRecord.h"
#include "ImageList.h"
#include "PlayerRecord.h"
#include "SectionOwner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CComboBoxEx;
class CIndexedImage;

// low when value < low or high < low, else the smaller of value and high.
int Clamp(int value, int low, int high);

class CScenarioData : public ISectionOwner, public IDataOwner
{
public:
    static constexpr int kMaxPlayers = 31;
    static constexpr int kPaletteCount = 32;
    static constexpr int kSwatchWidth = 130;
    static constexpr int kSwatchHeight = 10;
    static constexpr int kSwatchPaletteIndex = 6;

    using PlayerList = std::vector<CPlayerRecord>;
    // Maps a relative art path ("Art\Units\...") to the file to open.
    using ArtPathResolver = std::function<std::string(const std::string& relativePath)>;

    CScenarioData();
    ~CScenarioData() override;
    CScenarioData(const CScenarioData&) = delete;
    CScenarioData& operator=(const CScenarioData&) = delete;

    // The target of this object's requests (asker DRQ_SCENARIO). Returns TRUE.
    BOOL SetDocument(IDataRequestTarget* document);

    // GAME to its defaults, announced, and the players rebuilt for the map's player count.
    void NewScenario();
    // GAME to its defaults, announced to the Races page (WMU_GAMERESET).
    void ResetGame();
    // list gets count players (0..31); with rebuild every player is new, else the existing ones
    // stay. New players take the rules' starting treasury, default government and start units;
    // only a new player 0 is human.
    void ResizePlayerList(PlayerList& list, int count, bool rebuild);
    void ResizePlayers(int count, bool rebuild) { ResizePlayerList(m_players, count, rebuild); }

    // Loads palette i from "Art\Units\Palettes\ntp%02d.pcx" and its swatch, stopping at the first
    // that does not load; returns the result of the last load.
    BOOL LoadPalettes(const ArtPathResolver& resolveArtPath);
    // Palette image i, null outside 0..31.
    CIndexedImage* GetPalette(int i);
    // The 130 x 10 swatches (colour of entry 6) of the palettes loaded so far.
    const CImageList& GetSwatches() const { return m_swatches; }
    // Gives combo the swatches and 32 items, item i with swatch i and, withNumbers, the text "i".
    void FillColourCombo(CComboBoxEx* combo, bool withNumbers);

    bool IsSectionLoaded(std::uint32_t bits) const { return (m_loaded.Scenario() & bits) != 0; }
    // Clears the given bits in all five masks.
    void ClearLoadedMask(const SectionMask& mask);

    // ISectionOwner.
    void WriteSections(CByteStream& file, const SectionMask& mask) override;
    int ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version) override;
    void ClearLoadedBits(const SectionMask& mask) override { ClearLoadedMask(mask); }
    std::uint32_t GetLoadedBits() const override { return m_loaded.Scenario(); }

    // "玩家%d" with i + 1, and " (race name)" when the player has a race.
    std::string GetPlayerName(int i);

    // After a load: player references beyond the rules' counts are mended, then the races.
    void ValidateReferences();
    // Playable races beyond the RACE count go; players of a race no longer playable get -3.
    void ValidateRaces();

    std::string GetSearchFolders() const { return m_game.m_searchFolders.Text(); }
    // "Fantasy" for a fantasy scenario, else empty.
    std::string GetFantasyFolder() const { return m_game.m_gamebase == 1 ? "Fantasy" : std::string(); }

    int OnDataRequest(UINT code, CDataRequest* request) override;

    CGameRecord& GetGame() { return m_game; }
    const CGameRecord& GetGame() const { return m_game; }
    PlayerList& GetPlayers() { return m_players; }
    const PlayerList& GetPlayers() const { return m_players; }
    int GetPlayerCount() const { return static_cast<int>(m_players.size()); }
    CPlayerRecord* GetPlayer(int i);

private:
    int Send(UINT code, CDataRequest* request);
    int AskCount(std::uint32_t tagValue);
    int AskDefaultGovernment();
    void ClearPlayerRacesNotPlayable();
    void OnEntryDeleted(std::uint32_t tagValue, int index);
    void OnRaceReorder(int index);

    PlayerList m_players;
    IDataRequestTarget* m_pDocument = nullptr;
    SectionMask m_loaded = SectionMask::None();
    std::array<std::unique_ptr<CIndexedImage>, kPaletteCount> m_palettes;
    CImageList m_swatches;
    CGameRecord m_game;
};
