/*
 * Carries the world settings between the map, the dialog's members and the controls.
 * DoDataExchange links members and controls, and UpdateData runs it in either direction: FALSE
 * shows the members, TRUE reads and checks the controls. OnInitDialog loads the map into the
 * members and fills the lists, the click and selection handlers read the controls before they act
 * on them, and OnOK clamps the members into the map. Without a map the dialog still opens, with
 * defaults, and stores nothing.
 */
#include "WorldSettingsDlg.h"

#include "Button.h"
#include "ComboBox.h"
#include "DataRequest.h"
#include "ScenarioMap.h"
#include "SpinButtonCtrl.h"
#include "StringTable.h"
#include "Tag.h"
#include "WorldMap.h"
#include "WorldSizeRecord.h"

#include "ui_WorldSettingsDlg.h"

#include <algorithm>

namespace
{
constexpr UINT IDC_OCEAN = 1696;
constexpr UINT IDC_CLIMATE = 1698;
constexpr UINT IDC_AGE = 1700;
constexpr UINT IDC_LANDFORM = 1702;
constexpr UINT IDC_TEMPERATURE = 1704;
constexpr UINT IDC_BARBARIANS = 1706;
constexpr UINT IDC_USE_SEED = 1707;
constexpr UINT IDC_SEED = 1708;
constexpr UINT IDC_WORLD_SIZE = 1712;
constexpr UINT IDC_POLAR_ICE = 1857;
constexpr UINT IDC_WRAP_X = 1858;
constexpr UINT IDC_WRAP_Y = 1859;
constexpr UINT IDC_WIDTH = 1869;
constexpr UINT IDC_WIDTH_SPIN = 1870;
constexpr UINT IDC_HEIGHT = 1871;
constexpr UINT IDC_HEIGHT_SPIN = 1872;

constexpr UINT IDS_OCEAN = 1042;
constexpr UINT IDS_CLIMATE = 1043;
constexpr UINT IDS_AGE = 1044;
constexpr UINT IDS_LANDFORM = 1045;
constexpr UINT IDS_TEMPERATURE = 1046;
constexpr UINT IDS_BARBARIANS = 1047;

constexpr int kSizeStep = 2;
} // namespace

CWorldSettingsDlg::CWorldSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    SetLayout<Ui::WorldSettingsLayout>();
    MapNotify(IDC_WORLD_SIZE, CBN_SELCHANGE, &CWorldSettingsDlg::OnWorldSizeChange);
    MapNotify(IDC_USE_SEED, BN_CLICKED, &CWorldSettingsDlg::OnUseSeed);
    MapNotify(IDC_WRAP_Y, BN_CLICKED, &CWorldSettingsDlg::OnWrapY);
}

// Each range check comes directly after the DDX_Text of its own field, as MFC expects, so that a
// failure points at the right edit. A size out of range makes UpdateData(TRUE) return FALSE, and
// the handlers then do nothing.
void CWorldSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_WORLD_SIZE, m_nWorldSize);
    DDX_CBIndex(pDX, IDC_OCEAN, m_nOcean);
    DDX_CBIndex(pDX, IDC_CLIMATE, m_nClimate);
    DDX_CBIndex(pDX, IDC_AGE, m_nAge);
    DDX_CBIndex(pDX, IDC_LANDFORM, m_nLandform);
    DDX_CBIndex(pDX, IDC_TEMPERATURE, m_nTemperature);
    DDX_CBIndex(pDX, IDC_BARBARIANS, m_nBarbarians);
    DDX_Check(pDX, IDC_USE_SEED, m_bUseSeed);
    DDX_Text(pDX, IDC_SEED, m_nSeed);
    DDX_Check(pDX, IDC_POLAR_ICE, m_bPolarIce);
    DDX_Check(pDX, IDC_WRAP_X, m_bWrapX);
    DDX_Check(pDX, IDC_WRAP_Y, m_bWrapY);
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, MAP_SIZE_MIN, MAP_SIZE_MAX);
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, MAP_SIZE_MIN, MAP_SIZE_MAX);
}

BOOL CWorldSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetupSpins();
    // The lists have to be filled before UpdateData(FALSE), because an index can only select an
    // entry that exists.
    FillCombos();

    const int flags = m_pMap ? m_pMap->m_worldFlags : 0;
    m_bPolarIce = (flags & WORLD_POLAR_ICE) ? TRUE : FALSE;
    m_bWrapX = (flags & WORLD_WRAP_X) ? TRUE : FALSE;
    m_bWrapY = (flags & WORLD_WRAP_Y) ? TRUE : FALSE;
    UpdateData(FALSE);
    if (UpdateData(TRUE))
        EnablePolar();

    m_bUseSeed = FALSE;
    if (UpdateData(TRUE))
        EnableSeed();

    // Size and seed come after the two reads above, which would replace them with the contents of
    // the edits and reject a size out of range.
    if (m_pMap)
    {
        m_nWidth = m_pMap->m_width;
        m_nHeight = m_pMap->m_height;
        m_nSeed = static_cast<DWORD>(m_pMap->m_seed);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CWorldSettingsDlg::SetupSpins()
{
    // The step of 2 applies from 0 seconds on, so an arrow click takes 100 to 102.
    const UDACCEL accel{0, kSizeStep};
    for (UINT id : {IDC_WIDTH_SPIN, IDC_HEIGHT_SPIN})
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(id))
        {
            spin->SetRange32(MAP_SIZE_MIN, MAP_SIZE_MAX);
            spin->SetAccel(1, &accel);
        }
}

void CWorldSettingsDlg::FillCombos()
{
    const auto chosen = [this](int field)
    { return m_pMap ? m_pMap->m_worldChar.m_values[static_cast<std::size_t>(field)] : 0; };
    using W = CWorldCharRecord;

    m_nWorldSize = chosen(W::WORLD_SIZE);
    if (auto* combo = GetDlgItemAs<CComboBox>(IDC_WORLD_SIZE))
    {
        combo->ResetContent();
        // The scenario map forwards the fill to its document, as itself.
        if (auto* scenario = dynamic_cast<CScenarioMap*>(m_pMap))
        {
            CDataRequest request(tag::WSIZ, combo);
            scenario->SendRequest(WMU_FILLCOMBO, &request);
        }
        combo->SetCurSel(m_nWorldSize);
    }
    const struct
    {
        UINT combo, text;
        int field;
        int* member;
    } lists[] = {
        {IDC_OCEAN, IDS_OCEAN, W::OCEAN, &m_nOcean},
        {IDC_CLIMATE, IDS_CLIMATE, W::CLIMATE, &m_nClimate},
        {IDC_AGE, IDS_AGE, W::AGE, &m_nAge},
        {IDC_LANDFORM, IDS_LANDFORM, W::LANDFORM, &m_nLandform},
        {IDC_TEMPERATURE, IDS_TEMPERATURE, W::TEMPERATURE, &m_nTemperature},
    };
    for (const auto& l : lists)
    {
        *l.member = chosen(l.field);
        // FillComboFromString ends by selecting entry 0, so the map's own choice is set after it.
        FillComboFromString(l.combo, l.text);
        if (auto* combo = GetDlgItemAs<CComboBox>(l.combo))
            combo->SetCurSel(*l.member);
    }
    // The barbarian combo starts with "none" (-1 in the map).
    m_nBarbarians = chosen(W::BARBARIANS) + 1;
    FillComboFromString(IDC_BARBARIANS, IDS_BARBARIANS);
    if (auto* combo = GetDlgItemAs<CComboBox>(IDC_BARBARIANS))
        combo->SetCurSel(m_nBarbarians);
}

void CWorldSettingsDlg::FillComboFromString(UINT comboId, UINT stringId)
{
    auto* combo = GetDlgItemAs<CComboBox>(comboId);
    if (!combo)
        return;
    combo->ResetContent();
    for (const std::string& piece : vorn::LoadResStringList(stringId))
        combo->AddString(piece);
    combo->SetCurSel(0);
}

void CWorldSettingsDlg::EnableSeed()
{
    if (CWnd* edit = GetDlgItem(IDC_SEED))
        edit->EnableWindow(m_bUseSeed ? TRUE : FALSE);
}

// Greys the polar box while the map wraps in y. It goes by m_bWrapY, so UpdateData(TRUE) has to
// run first; the tick itself is left as it is.
void CWorldSettingsDlg::EnablePolar()
{
    if (CWnd* check = GetDlgItem(IDC_POLAR_ICE))
        check->EnableWindow(m_bWrapY ? FALSE : TRUE);
}

// The read comes first so that other edits not yet stored survive the UpdateData(FALSE) at the
// end. The chosen record then overwrites width and height; with no map, a failed check or no
// record they stay as typed.
void CWorldSettingsDlg::OnWorldSizeChange()
{
    if (!m_pMap || !UpdateData(TRUE))
        return;
    const auto* size = m_pMap->GetRecord<CWorldSizeRecord>(tag::WSIZ, m_nWorldSize);
    if (!size)
        return;
    m_nWidth = size->m_width;
    m_nHeight = size->m_height;
    UpdateData(FALSE);
}

void CWorldSettingsDlg::OnUseSeed()
{
    if (UpdateData(TRUE))
        EnableSeed();
}

void CWorldSettingsDlg::OnWrapY()
{
    if (UpdateData(TRUE))
        EnablePolar();
}

// A failed check returns before EndDialog, so the dialog stays open for a correction and the map
// is unchanged.
void CWorldSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pMap)
    {
        using W = CWorldCharRecord;
        auto& v = m_pMap->m_worldChar.m_values;
        // Only world sizes that exist can be chosen (index 0 when there are none).
        const int sizes = m_pMap->GetRecordCount(tag::WSIZ);
        v[W::WORLD_SIZE] = std::clamp(m_nWorldSize, 0, std::max(sizes - 1, 0));
        m_pMap->m_width = ClampMapSize(m_nWidth);
        m_pMap->m_height = ClampMapSize(m_nHeight);
        // A combo without a selection gives -1, which becomes 0 here.
        v[W::OCEAN] = std::clamp(m_nOcean, 0, 3);
        v[W::CLIMATE] = std::clamp(m_nClimate, 0, 3);
        v[W::AGE] = std::clamp(m_nAge, 0, 3);
        v[W::LANDFORM] = std::clamp(m_nLandform, 0, 3);
        v[W::TEMPERATURE] = std::clamp(m_nTemperature, 0, 3);
        // Reverses the shift by one in FillCombos: entry 0 is stored as -1 and entry 5 as 4.
        v[W::BARBARIANS] = std::clamp(m_nBarbarians - 1, -1, 4);
        // The flags are assigned, not merged, so just these three bits are left.
        m_pMap->m_worldFlags = (m_bPolarIce ? WORLD_POLAR_ICE : 0) | (m_bWrapX ? WORLD_WRAP_X : 0) |
                               (m_bWrapY ? WORLD_WRAP_Y : 0);
    }
    EndDialog(IDOK);
}
