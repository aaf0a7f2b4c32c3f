/*
 * Shows three root items with the sections below them as check boxes and turns the checked ones
 * into a SectionMask. Each root carries the index of its mask word as item data, and each child
 * carries its section bits. A click on a box is posted back to the dialog, and OnTreeItemClicked
 * then brings parent and children into line. OnOK relies on this agreement when it skips unchecked
 * roots and collects the bits of the checked children.
 */
#include "ImportPartsDlg.h"

#include "DataRequest.h"

#include "ui_ImportPartsDlg.h"

#include <QPainter>
#include <QPixmap>

namespace
{
constexpr UINT IDC_TREE = 1848;

// Blank, unchecked, checked and mixed boxes of 16 pixels.
QPixmap StateImage(int state)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    // Image 0 stays transparent: in a tree control, state image 0 means that no image is shown.
    if (state == 0)
        return pm;
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 11);
    if (state == 2)
    {
        QPen pen(QColor(0, 0, 0), 2);
        p.setPen(pen);
        p.drawLine(4, 8, 7, 11);
        p.drawLine(7, 11, 12, 4);
    }
    else if (state == 3)
        p.fillRect(5, 5, 6, 6, QColor(96, 96, 96));
    return pm;
}

// The order must match the lines of string 302, since addChildren pairs the name and the bits at
// the same position. The same holds for kMapBits with string 300 and kScenarioBits with string
// 301.
const std::uint32_t kRulesBits[] = {RULESEC_BLDG, RULESEC_CTZN, RULESEC_CULT, RULESEC_DIFF,
                                    RULESEC_ERAS, RULESEC_ESPN, RULESEC_EXPR, RULESEC_GOOD,
                                    RULESEC_GOVT, RULESEC_RULE, RULESEC_PRTO, RULESEC_RACE,
                                    RULESEC_TECH, RULESEC_TERR, RULESEC_TFRM, RULESEC_WSIZ};
// The last entry joins four bits, so checking that one item selects four sections together.
const std::uint32_t kMapBits[] = {MAPSEC_CITY, MAPSEC_CLNY, MAPSEC_SLOC, MAPSEC_UNIT,
                                  MAPSEC_WMAP | MAPSEC_CONT | MAPSEC_TILE | MAPSEC_WCHR};
const std::uint32_t kScenarioBits[] = {SCENSEC_GAME, SCENSEC_LEAD};
} // namespace

CImportPartsDlg::CImportPartsDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    SetLayout<Ui::ImportPartsLayout>();
    MapNotifyWith(IDC_TREE, NM_CLICK, &CImportPartsDlg::OnTreeClick);
    MapMessage(WMU_TREEITEMCLICKED, &CImportPartsDlg::OnTreeItemClicked);
}

void CImportPartsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CImportPartsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_stateImages.Create(16, 16);
    // The position in the list is the state number, so the images must be added in the order of
    // the STATE_ values.
    for (int i = 0; i < 4; ++i)
        m_stateImages.Add(StateImage(i));
    m_tree.SetImageList(&m_stateImages, TVSIL_STATE);
    // Until OnOK builds a new mask this one stays empty, also when the dialog is cancelled.
    m_mask = SectionMask::None();

    m_rootNames.FillFromStringResource(299);
    m_mapItems.FillFromStringResource(300);
    m_scenarioItems.FillFromStringResource(301);
    m_rulesItems.FillFromStringResource(302);

    m_tree.DeleteAllItems();
    for (int r = 0; r < 3; ++r)
    {
        std::string name =
            r < static_cast<int>(m_rootNames.size()) ? m_rootNames[static_cast<size_t>(r)] : std::string();
        m_roots[r] = m_tree.InsertItem(name);
        // The item data is the index of the mask word that OnOK fills from this root's children.
        m_tree.SetItemData(m_roots[r], r);
        SetState(m_roots[r], STATE_UNCHECKED);
    }
    auto addChildren =
        [this](HTREEITEM root, const CStringLines& names, const std::uint32_t* bits, size_t count)
    {
        // Ends with the shorter list, so a string with too few lines leaves out the last sections
        // instead of reading past the names.
        for (size_t i = 0; i < count && i < names.size(); ++i)
        {
            HTREEITEM item = m_tree.InsertItem(names[i], root);
            m_tree.SetItemData(item, static_cast<std::intptr_t>(bits[i]));
            SetState(item, STATE_UNCHECKED);
        }
        // Sorting after the pairing does no harm, because each item already carries its own bits.
        m_tree.SortChildren(root);
        m_tree.Expand(root, TVE_EXPAND);
    };
    addChildren(m_roots[SECMASK_RULES], m_rulesItems, kRulesBits, std::size(kRulesBits));
    addChildren(m_roots[SECMASK_MAP], m_mapItems, kMapBits, std::size(kMapBits));
    addChildren(m_roots[SECMASK_SCENARIO], m_scenarioItems, kScenarioBits, std::size(kScenarioBits));
    m_tree.SelectItem(m_roots[SECMASK_RULES]);
    return TRUE;
}

void CImportPartsDlg::OnTreeClick(const NMTREECLICK& click)
{
    // The control changes the state after this notice: look at it from the queue.
    if (click.item && (click.flags & TVHT_ONITEMSTATEICON))
        PostMessage(WMU_TREEITEMCLICKED, IDC_TREE, reinterpret_cast<LPARAM>(click.item));
}

LRESULT CImportPartsDlg::OnTreeItemClicked(WPARAM, LPARAM lParam)
{
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    // The item must still be one of this tree's (the notice was queued).
    bool known = false;
    // Handles are only compared here. An item deleted while the message waited is not found and
    // never reaches the tree calls below.
    for (HTREEITEM root : m_roots)
    {
        known = known || (root && item == root);
        for (HTREEITEM c = m_tree.GetChildItem(root); root && c && !known; c = m_tree.GetNextSiblingItem(c))
            known = c == item;
    }
    if (!item || !known)
        return 0;
    if (HTREEITEM parent = m_tree.GetParentItem(item))
    {
        // A child is either on or off: a click that moved it on to the mixed image counts as
        // unchecking.
        if (State(item) == STATE_MIXED)
            SetState(item, STATE_UNCHECKED);
        int children = 0, checked = 0;
        for (HTREEITEM c = m_tree.GetChildItem(parent); c; c = m_tree.GetNextSiblingItem(c))
        {
            ++children;
            checked += State(c) == STATE_CHECKED;
        }
        // With five children, none checked gives unchecked, two give mixed and five give checked.
        SetState(parent, checked == 0 ? STATE_UNCHECKED : checked == children ? STATE_CHECKED : STATE_MIXED);
        return 0;
    }
    if (State(item) == STATE_MIXED)
        SetState(item, STATE_UNCHECKED);
    // Read after the step above, so the children receive either checked or unchecked, never mixed.
    UINT state = State(item);
    for (HTREEITEM c = m_tree.GetChildItem(item); c; c = m_tree.GetNextSiblingItem(c))
        SetState(c, state);
    return 0;
}

void CImportPartsDlg::OnOK()
{
    m_mask = SectionMask::None();
    for (HTREEITEM root : m_roots)
    {
        // A mixed root must pass this test, since some of its children are checked.
        if (!root || State(root) == STATE_UNCHECKED)
            continue;
        auto word = static_cast<size_t>(m_tree.GetItemData(root));
        if (word >= SECMASK_COUNT)
            continue;
        // A child with several bits adds them all at once. The tree is read before the base class
        // ends the dialog.
        for (HTREEITEM c = m_tree.GetChildItem(root); c; c = m_tree.GetNextSiblingItem(c))
            if (State(c) == STATE_CHECKED)
                m_mask.m_nMask[word] |= static_cast<std::uint32_t>(m_tree.GetItemData(c));
    }
    CDialog::OnOK();
}
