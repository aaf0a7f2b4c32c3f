/*
 * Draws the isometric map in a scrollable window and carries out the view's undo, revert, rules
 * and world generation commands. The constructor ties command ids to handlers; a handler fetches
 * the document afresh and does nothing without one, while the matching update handler enables or
 * greys the command. The document pushes its map in through AttachMap, which hands it to renderer
 * and painter, and painting then goes through the compositor at the current zoom. Scroll ranges,
 * tile lookups and redraw areas are all computed from the same geometry object, built from the
 * attached map and m_nZoom, so a change of either has to be followed by UpdateScrollSizes.
 */
#include "VornEditView.h"

#include "CmdUI.h"
#include "ComboBox.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "ProgressDlg.h"
#include "PropSheetRules.h"
#include "VornEditDoc.h"
#include "WaitCursor.h"
#include "WinApp.h"
#include "WorldSettingsDlg.h"

#include "DC.h"
#include "MapDocument.h"
#include "Profile.h"
#include "ResString.h"
#include "ScenarioMap.h"

#include <algorithm>

CVornEditView::CVornEditView()
{
    MapCommand(ID_FILE_REVERT, &CVornEditView::OnFileRevert);
    MapUpdateUI(ID_FILE_REVERT, &CVornEditView::OnUpdateFileRevert);
    MapCommand(ID_EDIT_UNDO, &CVornEditView::OnEditUndo);
    MapCommand(ID_EDIT_REDO, &CVornEditView::OnEditRedo);
    MapUpdateUI(ID_EDIT_UNDO, &CVornEditView::OnUpdateEditUndo);
    MapUpdateUI(ID_EDIT_REDO, &CVornEditView::OnUpdateEditRedo);

    MapCommand(ID_RULES_EDIT, &CVornEditView::OnRulesEdit);
    // Picking an entry in the page list runs the same handler as the edit button, so the selection
    // opens that page at once.
    MapNotify(ID_RULES_PAGE_LIST, CBN_SELCHANGE, &CVornEditView::OnRulesEdit);
    MapUpdateUI(ID_RULES_EDIT, &CVornEditView::OnUpdateRulesCommand);
    MapUpdateUI(ID_RULES_PAGE_LIST, &CVornEditView::OnUpdateRulesCommand);
    for (int page = 0; page < static_cast<int>(std::size(ID_RULES_PAGES)); ++page)
    {
        // The page index is captured by value because the loop variable is gone when the command
        // runs. The position in ID_RULES_PAGES is the page number: 32806 opens page 0 and 32809
        // page 1, so reordering the array changes which page a command opens.
        MapCommand(ID_RULES_PAGES[page], [this, page] { OnRulesPage(page); });
        MapUpdateUI(ID_RULES_PAGES[page], &CVornEditView::OnUpdateRulesCommand);
    }
    MapUpdateUI(ID_RULES_CLEAR, [](CCmdUI* ui) { ui->Enable(FALSE); });
    MapCommand(ID_RULES_RESTORE_DEFAULTS, &CVornEditView::OnRulesRestoreDefaults);
    MapUpdateUI(ID_RULES_RESTORE_DEFAULTS, &CVornEditView::OnUpdateRulesCommand);
    MapCommand(ID_SCENARIO_CUSTOM_RULES, &CVornEditView::OnScenarioCustomRules);
    MapUpdateUI(ID_SCENARIO_CUSTOM_RULES, &CVornEditView::OnUpdateScenarioCustomRules);

    MapCommand(ID_MAP_GENERATE, &CVornEditView::OnMapGenerate);
    MapUpdateUI(ID_MAP_GENERATE, &CVornEditView::OnUpdateMapGenerate);
}

// Null when no document is attached and also when the attached one is of another class, as with a
// plain document set through the application's factory. Callers therefore test the result.
CVornEditDoc* CVornEditView::GetDocument() const
{
    return dynamic_cast<CVornEditDoc*>(m_pDocument);
}

void CVornEditView::OnInitialUpdate()
{
    // The sizes are set before the base class runs its initial update, so that it starts from the
    // range of the current map and zoom.
    SetScrollSizes(MM_TEXT, GetScrollSizeForZoom(m_nZoom));
    CScrollView::OnInitialUpdate();
}

void CVornEditView::OnUpdate(CView* sender, LPARAM hint, void* hintObject)
{
    // These two hints leave the map picture as it is, so neither the scroll range nor the window
    // is touched.
    if (hint == HINT_MINIMAP || hint == HINT_PLAYERS)
        return;
    UpdateScrollSizes(false);
    CScrollView::OnUpdate(sender, hint, hintObject);
}

void CVornEditView::OnDraw(CDC* pDC)
{
    RECT box{};
    pDC->GetClipBox(&box);
    // Without a map the clip box is painted black and the renderer, which has nothing to draw
    // from, is not used.
    if (!m_pMap)
    {
        pDC->FillSolidRect(box, RGB(0, 0, 0));
        return;
    }
    m_compositor.Paint(m_renderer, *pDC, box, ZoomPercent[m_nZoom], m_nZoomQuality ? HALFTONE : COLORONCOLOR);
}

namespace
{
constexpr unsigned IDS_SETTINGS_SECTION = 5120;
// The profile values of the display settings, in their order, by string id.
enum : unsigned
{
    // The ids run on from here, from 5121 for the grid to 5129 for the unit counts. A new entry in
    // the middle would shift the later ones onto other strings; add it at the end.
    IDS_SET_GRID = 5121,
    IDS_SET_GRID_COORDS,
    IDS_SET_ZOOM_QUALITY,
    IDS_SET_FOOD_SHIELD,
    IDS_SET_CLEAN_MAP,
    IDS_SET_TERRITORY,
    IDS_SET_CITY_NAMES,
    IDS_SET_TILE_OWNERS,
    IDS_SET_UNIT_COUNTS,
};
// Section and value names are texts from the string resources, so changing those strings makes
// stored settings unreachable. The default comes back when nothing is stored.
int ReadSetting(unsigned id, int def)
{
    return sys::GetProfileInt(vorn::LoadResString(IDS_SETTINGS_SECTION), vorn::LoadResString(id), def);
}
void WriteSetting(unsigned id, int value)
{
    sys::WriteProfileInt(vorn::LoadResString(IDS_SETTINGS_SECTION), vorn::LoadResString(id), value);
}
} // namespace

// Settings are loaded only once the base class has created the window; a failed creation leaves
// the members at their initial values.
BOOL CVornEditView::Create(QWidget* parent, UINT id)
{
    if (!CScrollView::Create(parent, id))
        return FALSE;
    LoadSettings();
    return TRUE;
}

void CVornEditView::OnDestroy()
{
    CScrollView::OnDestroy();
    SaveSettings();
}

// Passes each member's present value as the default, so a setting missing from the profile stays
// unchanged. SaveSettings has to cover the same ids, or a choice is lost between sessions.
void CVornEditView::LoadSettings()
{
    // The grid is switched through ToggleGrid, not by assignment, so it is toggled only on a
    // difference: stored 0 with the grid at 1 toggles once, stored 1 does nothing.
    if (ReadSetting(IDS_SET_GRID, m_renderer.m_bGrid) != m_renderer.m_bGrid)
        m_renderer.ToggleGrid();
    m_painter.m_bGridCoords = ReadSetting(IDS_SET_GRID_COORDS, m_painter.m_bGridCoords);
    m_nZoomQuality = ReadSetting(IDS_SET_ZOOM_QUALITY, m_nZoomQuality);
    m_painter.m_bFoodShieldIcons = ReadSetting(IDS_SET_FOOD_SHIELD, m_painter.m_bFoodShieldIcons);
    m_renderer.m_bCleanMap = ReadSetting(IDS_SET_CLEAN_MAP, m_renderer.IsCleanMap() ? 1 : 0);
    m_painter.m_bTerritory = ReadSetting(IDS_SET_TERRITORY, m_painter.m_bTerritory);
    m_painter.m_bCityNames = ReadSetting(IDS_SET_CITY_NAMES, m_painter.m_bCityNames);
    m_painter.m_bTileOwners = ReadSetting(IDS_SET_TILE_OWNERS, m_painter.m_bTileOwners);
    m_painter.m_bUnitCounts = ReadSetting(IDS_SET_UNIT_COUNTS, m_painter.m_bUnitCounts);
}

void CVornEditView::SaveSettings()
{
    WriteSetting(IDS_SET_GRID, m_renderer.m_bGrid);
    WriteSetting(IDS_SET_GRID_COORDS, m_painter.m_bGridCoords);
    WriteSetting(IDS_SET_ZOOM_QUALITY, m_nZoomQuality);
    WriteSetting(IDS_SET_FOOD_SHIELD, m_painter.m_bFoodShieldIcons ? 1 : 0);
    WriteSetting(IDS_SET_CLEAN_MAP, m_renderer.IsCleanMap() ? 1 : 0);
    WriteSetting(IDS_SET_TERRITORY, m_painter.m_bTerritory);
    WriteSetting(IDS_SET_CITY_NAMES, m_painter.m_bCityNames);
    WriteSetting(IDS_SET_TILE_OWNERS, m_painter.m_bTileOwners);
    WriteSetting(IDS_SET_UNIT_COUNTS, m_painter.m_bUnitCounts);
}

// Keeps a plain pointer and never deletes the map, so the owner must attach another map or null
// before destroying it. Attaching the same pointer again returns early and does not initialise the
// renderer anew.
void CVornEditView::AttachMap(CScenarioMap* map)
{
    if (m_pMap == map)
        return;
    m_renderer.Init(map);
    m_painter.AttachMap(map);
    m_pMap = map;
}

void CVornEditView::ReloadArt()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc)
        return;
    m_painter.LoadArt([doc](const std::string& relative) { return doc->ResolveArtPath(relative); });
}

void CVornEditView::RefreshAfterLoad()
{
    // The zoom is reset before the scroll position, because SetZoom centres the view on a tile and
    // would otherwise undo the move to the top left corner.
    if (m_nZoom != ZOOM_100)
        SetZoom(ZOOM_100);
    UpdateScrollSizes(true);
    ScrollToPosition(POINT{0, 0});
    Invalidate(FALSE);
}

MapViewGeometry CVornEditView::Geometry(int zoom) const
{
    MapViewGeometry g;
    g.map = m_pMap;
    g.zoom = zoom;
    return g;
}

// The document is asked for the dimensions only while no map is attached; with neither, width and
// height stay 0.
SIZE CVornEditView::GetScrollSizeForZoom(int zoom) const
{
    int width = 0, height = 0;
    if (!m_pMap)
        if (CVornEditDoc* doc = GetDocument())
            doc->GetMapDimensions(width, height);
    return Geometry(zoom).ScrollSize(width, height);
}

// Returns whether the sizes were set. Without force, an unchanged total size ends the call early;
// force is for callers that changed the zoom or loaded a map, since the line and page steps are
// set here too.
bool CVornEditView::UpdateScrollSizes(bool force)
{
    const SIZE size = GetScrollSizeForZoom(m_nZoom);
    const CSize total = GetTotalSize();
    if (!force && size.cx == total.cx && size.cy == total.cy)
        return false;
    const int p = ZoomPercent[m_nZoom];
    RECT client{};
    GetClientRect(&client);
    // A page is one client area and a line one 128 by 64 tile at the current zoom, at least one
    // pixel: at 50 percent the line steps are 64 and 32.
    SetScrollSizes(MM_TEXT, size, SIZE{client.right - client.left, client.bottom - client.top},
                   SIZE{std::max(1, 128 * p / 100), std::max(1, 64 * p / 100)});
    return true;
}

bool CVornEditView::CanZoomTo(int zoom)
{
    if (zoom < 0 || zoom >= ZOOM_COUNT)
    {
        AfxMessageBox(IDS_ZOOM_INVALID, MB_ICONWARNING);
        return false;
    }
    // The current level and 100 percent need no further test, so there is always a level to return
    // to even when the painter cannot stretch.
    if (zoom == m_nZoom || ZoomPercent[zoom] == 100)
        return true;
    if (!m_painter.m_bCanStretch)
    {
        AfxMessageBox(IDS_ZOOM_INVALID, MB_ICONWARNING);
        return false;
    }
    // The scroll size must fit; the paint's buffer is bounded (strips), so no test bitmap.
    const SIZE size = GetScrollSizeForZoom(zoom);
    // A negative extent marks a scroll size that does not fit.
    if (size.cx < 0 || size.cy < 0)
    {
        AfxMessageBox(IDS_ZOOM_INVALID, MB_ICONWARNING);
        return false;
    }
    return true;
}

// Changes the zoom around the middle of the window. It turns the middle into a tile with the
// inverse of the formula in CenterOnTile: at scroll position 1000, client width 800 and a step of
// 64, 1400 / 64 - 1 gives tile 20. The division drops the remainder, so the centre can move by
// less than one step.
void CVornEditView::SetZoom(int zoom)
{
    if (zoom < 0 || zoom >= ZOOM_COUNT || zoom == m_nZoom)
        return;
    const MapViewGeometry g = Geometry(m_nZoom);
    RECT client{};
    GetClientRect(&client);
    const CPoint pos = GetScrollPosition();
    const int X = pos.x + client.right / 2, Y = pos.y + client.bottom / 2;
    SetZoomAt(zoom, X / std::max(1, g.StepX()) - 1, Y / std::max(1, g.StepY()) - 1);
}

void CVornEditView::SetZoomAt(int zoom, int x, int y)
{
    if (zoom < 0 || zoom >= ZOOM_COUNT || zoom == m_nZoom || !CanZoomTo(zoom))
        return;
    // The new level must be stored first, as UpdateScrollSizes and CenterOnTile both read m_nZoom,
    // and the range must be set before centring because scrolling is clamped to it.
    m_nZoom = zoom;
    UpdateScrollSizes(true);
    CenterOnTile(x, y);
    Invalidate(FALSE);
}

void CVornEditView::CenterOnTile(int x, int y)
{
    const MapViewGeometry g = Geometry(m_nZoom);
    RECT client{};
    GetClientRect(&client);
    // ScrollToPosition clamps to the range (0 when the map is smaller than the window).
    ScrollToPosition(POINT{(x + 1) * g.StepX() - client.right / 2, (y + 1) * g.StepY() - client.bottom / 2});
}

void CVornEditView::RedrawTiles(int x, int y, int r)
{
    const CPoint pos = GetScrollPosition();
    const CSize total = GetTotalSize();
    RECT area = Geometry(m_nZoom).RedrawRect(x, y, r, POINT{pos.x, pos.y}, SIZE{total.cx, total.cy});
    RECT client{};
    GetClientRect(&client);
    // Moves the area from map to client coordinates and cuts it to the window. A brush wholly
    // outside the window gives an empty rectangle, and nothing is repainted.
    area = RECT{std::max<LONG>(area.left - pos.x, client.left), std::max<LONG>(area.top - pos.y, client.top),
                std::min<LONG>(area.right - pos.x, client.right),
                std::min<LONG>(area.bottom - pos.y, client.bottom)};
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    InvalidateRect(&area, FALSE);
    UpdateWindow();
}

POINT CVornEditView::PointToTile(POINT client) const
{
    // Geometry works in map pixels, so the scroll position is added: a click at (10, 20) with the
    // view scrolled to (300, 100) looks up (310, 120).
    const CPoint pos = GetScrollPosition();
    return Geometry(m_nZoom).PointToTile(POINT{client.x + pos.x, client.y + pos.y});
}

POINT CVornEditView::PointToTileCorner(POINT client) const
{
    const CPoint pos = GetScrollPosition();
    return Geometry(m_nZoom).PointToTileCorner(POINT{client.x + pos.x, client.y + pos.y});
}

void CVornEditView::OnFileRevert()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc)
        return;
    if (doc->IsSectionDirty(0xFF) &&
        AfxMessageBoxFormat(279, {doc->GetPathName()}, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    doc->RevertToSaved();
}

void CVornEditView::OnUpdateFileRevert(CCmdUI* ui)
{
    CVornEditDoc* doc = GetDocument();
    ui->Enable(doc && !doc->GetPathName().empty() && doc->IsModified());
}

void CVornEditView::OnEditUndo()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc || !doc->CanUndo())
        return;
    doc->Undo();
    Invalidate();
}

void CVornEditView::OnEditRedo()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc || !doc->CanRedo())
        return;
    doc->Redo();
    Invalidate();
}

void CVornEditView::OnUpdateEditUndo(CCmdUI* ui)
{
    if (CVornEditDoc* doc = GetDocument())
        doc->UpdateUndoCommandUI(ui);
    else
        ui->Enable(FALSE);
}

void CVornEditView::OnUpdateEditRedo(CCmdUI* ui)
{
    if (CVornEditDoc* doc = GetDocument())
        doc->UpdateRedoCommandUI(ui);
    else
        ui->Enable(FALSE);
}

namespace
{
constexpr unsigned IDS_ASK_RESTORE_RULES = 280;
constexpr unsigned IDS_ASK_DEFAULT_RULES = 281;
constexpr unsigned IDS_CUSTOM_RULES_HINT = 2304;
constexpr unsigned IDS_UNDO_RESTORE_RULES = 1797;
constexpr unsigned IDS_UNDO_DEFAULT_RULES = 1798;
} // namespace

void CVornEditView::OnRulesEdit()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc)
        return;
    CFrameWnd* frame = AfxGetMainWnd();
    // The frame answers with the index chosen in its page list. No frame, a negative answer or an
    // index past the last page falls back to EditRules, which gets no page.
    const LRESULT page = frame ? frame->SendMessage(WMU_GETRULESPAGE, ID_RULES_PAGE_LIST, 0) : -1;
    if (page < 0 || page >= CPropSheetRules::kPageCount)
        doc->EditRules();
    else
        doc->EditRulesPage(static_cast<int>(page));
}

void CVornEditView::OnRulesPage(int page)
{
    if (CVornEditDoc* doc = GetDocument())
        doc->EditRulesPage(page);
}

void CVornEditView::OnRulesRestoreDefaults()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc)
        return;
    if (doc->IsSectionDirty(DIRTY_RULES) && AfxMessageBox(IDS_ASK_RESTORE_RULES, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    // The undo point is recorded after the question, so answering No leaves the undo list alone,
    // and before the change, so that it holds the old rules.
    doc->PushUndoById(IDS_UNDO_RESTORE_RULES, true);
    doc->RestoreDefaultRules(TRUE);
}

void CVornEditView::OnScenarioCustomRules()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc)
        return;
    // Asks only when custom rules are about to be switched off with unsaved changes in them.
    // Switching them on loses nothing and shows the hint afterwards instead.
    if (!doc->IsDefaultRules() && doc->IsSectionDirty(DIRTY_RULES) &&
        AfxMessageBox(IDS_ASK_DEFAULT_RULES, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    doc->PushUndoById(IDS_UNDO_DEFAULT_RULES, true);
    doc->ToggleCustomRules();
    if (!doc->IsDefaultRules())
        AfxMessageBox(IDS_CUSTOM_RULES_HINT, MB_OK);
}

void CVornEditView::OnUpdateRulesCommand(CCmdUI* ui)
{
    CVornEditDoc* doc = GetDocument();
    ui->Enable(doc && !doc->IsDefaultRules());
}

void CVornEditView::OnUpdateScenarioCustomRules(CCmdUI* ui)
{
    CVornEditDoc* doc = GetDocument();
    ui->SetCheck(doc && !doc->IsDefaultRules() ? 1 : 0);
    ui->Enable(doc && !doc->IsDefaultRulesFile());
}

// The document writes its answer through the pointer to the local count, which is trusted only
// when DataRequest reports success.
int CVornEditView::CountOf(std::uint32_t tag) const
{
    CVornEditDoc* doc = GetDocument();
    int count = 0;
    CDataRequest request(tag, &count);
    if (!doc || !doc->DataRequest(WMU_GETCOUNT, &request, DRQ_ANY))
        return 0;
    return count;
}

namespace
{
constexpr UINT IDS_UNDO_GENERATE = 1794;
constexpr UINT IDS_CREATING_WORLD = 278;
constexpr int GENERATE_STEPS = 19;

// The map steps the progress window while it lives; never a window that is gone.
class CProgressBinding
{
public:
    // Without a progress window no callback is set, yet the destructor still clears the map's
    // callback. Copying is disabled because a destroyed copy would clear it while the original is
    // in use.
    CProgressBinding(CScenarioMap& map, CProgressDlg* progress) : m_map(map)
    {
        if (progress)
            m_map.SetProgressWindow([progress] { progress->StepIt(); });
    }
    ~CProgressBinding() { m_map.SetProgressWindow(nullptr); }
    CProgressBinding(const CProgressBinding&) = delete;
    CProgressBinding& operator=(const CProgressBinding&) = delete;

private:
    CScenarioMap& m_map;
};
} // namespace

void CVornEditView::OnMapGenerate()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc || !m_pMap)
        return;
    // Generation replaces the map, so unsaved map changes are offered for saving first; a refusal
    // from PromptSave ends the command before anything is recorded.
    if (doc->IsSectionDirty(DIRTY_MAP) && !doc->PromptSave())
        return;
    // The dialog's OK writes its choices into the map, so the point is recorded before it
    // opens (keeping the redo points) and dropped again on Cancel.
    const bool recorded = doc->PushUndoById(IDS_UNDO_GENERATE, false);
    CWorldSettingsDlg settings(this);
    settings.SetMap(m_pMap);
    if (settings.DoModal() != IDOK)
    {
        // Dropped only if a point was really recorded; otherwise DropUndo would take away an
        // older, unrelated one.
        if (recorded)
            doc->DropUndo();
        return;
    }
    // Only after OK are the redo points out of date, since they belong to the map that is now
    // being replaced.
    doc->ClearRedo();

    CWaitCursor wait;
    CProgressDlg progress(this);
    progress.SetSteps(GENERATE_STEPS, IDS_CREATING_WORLD);
    const bool shown = progress.Create(this) != FALSE;
    {
        // The inner block ends the binding before the progress window is destroyed, so the map
        // never calls a window that is gone. If the window could not be created, generation runs
        // without progress.
        CProgressBinding binding(*m_pMap, shown ? &progress : nullptr);
        // Zero is passed when the user chose no seed of their own.
        const std::uint32_t seed = settings.GetUseSeed() ? settings.GetSeed() : 0;
        m_pMap->GenerateRandomMap(static_cast<std::int32_t>(seed), false);
        // The dialog may have changed the world size, so the scroll range is brought up to date
        // before the repaint.
        UpdateScrollSizes(false);
        doc->SetSectionDirty(DIRTY_MAP, TRUE);
        Invalidate();
    }
    if (shown)
        progress.DestroyWindow();
}

void CVornEditView::OnUpdateMapGenerate(CCmdUI* ui)
{
    ui->Enable(m_pMap && CountOf(tag::WSIZ) > 0);
}
