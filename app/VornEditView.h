#pragma once
// The map view: a scroll view over the isometric map at one of seven zoom levels, drawn by
// the map renderer with the art set, and the commands that belong to the view (revert, undo
// and redo).
#include "MapPicture.h"
#include "MapViewGeometry.h"
#include "MapViewHooks.h"
#include "ScrollView.h"

#include <cstdint>

class CVornEditDoc;
class CScenarioMap;

constexpr UINT ID_FILE_REVERT = 32873;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
// The rules commands: edit (also the button of the main frame's rules-page bar, and the
// selection of its page list), clear (always disabled), restore the default rules, custom rules.
constexpr UINT ID_RULES_EDIT = 1683;
constexpr UINT ID_RULES_PAGE_LIST = 1684;
constexpr UINT ID_RULES_CLEAR = 32810;
constexpr UINT ID_RULES_RESTORE_DEFAULTS = 32811;
constexpr UINT ID_SCENARIO_CUSTOM_RULES = 32910;
// The command of each rules page, by tab index.
constexpr UINT ID_RULES_PAGES[] = {32806, 32809, 32795, 32797, 32805, 32804, 32799, 32794, 32980,
                                   32788, 32800, 32801, 32789, 32791, 32775, 32787, 32793};
constexpr UINT ID_MAP_GENERATE = 32816;
constexpr unsigned IDS_ZOOM_INVALID = 2320;

class CVornEditView : public CScrollView, public IMapViewHooks
{
public:
    CVornEditView();
    CVornEditDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, void* hintObject) override;
    void OnDraw(CDC* pDC) override;
    // Creation loads the display settings from the profile; destruction stores them.
    BOOL Create(QWidget* parent, UINT id) override;
    void OnDestroy() override;
    void LoadSettings();
    void SaveSettings();

    // The document's calls.
    void AttachMap(CScenarioMap* map) override;
    void ReloadArt() override;
    void RefreshAfterLoad() override;

    // Scrolling and zooming.
    SIZE GetScrollSizeForZoom(int zoom) const;
    bool UpdateScrollSizes(bool force);
    bool CanZoomTo(int zoom);
    void SetZoom(int zoom);
    void SetZoomAt(int zoom, int x, int y);
    void CenterOnTile(int x, int y);
    int GetZoom() const { return m_nZoom; }

    // Repaints at once the area around tile (x, y) for a brush of radius r.
    void RedrawTiles(int x, int y, int r);
    // The tile and the tile corner under a client point.
    POINT PointToTile(POINT client) const;
    POINT PointToTileCorner(POINT client) const;

    CArtPainter& Painter() { return m_painter; }
    CArtMapRenderer& Renderer() { return m_renderer; }

    void OnFileRevert();
    void OnUpdateFileRevert(CCmdUI* ui);
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* ui);
    void OnUpdateEditRedo(CCmdUI* ui);

    // Edits the rules on the page chosen in the main frame's page list (or on the page last
    // shown when there is no such choice).
    void OnRulesEdit();
    void OnRulesPage(int page);
    void OnRulesRestoreDefaults();
    void OnScenarioCustomRules();
    // Enabled unless the rules are the default rules.
    void OnUpdateRulesCommand(CCmdUI* ui);
    void OnUpdateScenarioCustomRules(CCmdUI* ui);
    // Whole-map commands.
    void OnMapGenerate();
    void OnUpdateMapGenerate(CCmdUI* ui);

    int m_nZoomQuality = 1;

private:
    MapViewGeometry Geometry(int zoom) const;
    // WMU_GETCOUNT of tag through the document; 0 without a document or an answer.
    int CountOf(std::uint32_t tag) const;

    CArtPainter m_painter;
    CArtMapRenderer m_renderer{m_painter};
    CMapCompositor m_compositor;
    CScenarioMap* m_pMap = nullptr;
    int m_nZoom = ZOOM_100;
};
