/*
 * Supplies the goods table and the resource icons to the other pages and carries out changes of a
 * good's type. The table and its editing come from CRulesPage; this class adds the art strip, the
 * answers to requests about goods and the dialogue with sibling pages. ChangeType asks those pages
 * for dependents, notifies them and only then writes the new type.
 */
#include "PropPageGoods.h"

#include "MessageBox.h"
#include "RulesDocument.h"
#include "Tag.h"

#include "ui_PropPageGoods.h"

namespace
{
enum : UINT
{
    IDC_GOOD_LIST = 1011,
    IDC_RENAME = 1068,
    IDC_DELETE = 1069,
    IDC_ADD = 1070,
    IDC_GOOD_GROUP = 1071,
};

RulesPageSetup GoodsSetup()
{
    RulesPageSetup s;
    s.tag = tag::GOOD;
    s.entryList = IDC_GOOD_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_GOOD_GROUP;
    s.addCaption = 384;
    s.prompt = 385;
    s.renameCaption = 386;
    s.nameExists = 387;
    s.nameWidth = 24;
    return s;
}

constexpr const char* kArtPath = "Art\\resources.pcx";
} // namespace

CPropPageGoods::CPropPageGoods() : CRulesPage(IDD, GoodsSetup())
{
    SetLayout<Ui::PropPageGoodsLayout>();
    ResetSection();
}

void CPropPageGoods::LoadArt(IRulesDocument& document)
{
    const std::string path = document.ResolveArtPath(kArtPath);
    if (path == m_artPath)
        return;
    // Remembered before loading, so a path that failed is not tried again until the resolved path
    // differs.
    m_artPath = path;
    // The last argument is the number of whole icons across the strip: a width of 300 pixels gives
    // 6.
    if (m_artStrip.LoadFile(path))
        m_artStrip.SetCellGeometry(kIconSize, kIconSize, m_artStrip.GetWidth() / kIconSize);
}

void CPropPageGoods::RenumberRecord(CGoodRecord& record, std::uint32_t tagValue, int deleted)
{
    if (tagValue == tag::TECH)
        RenumberRef(record.m_prerequisiteTech, deleted);
}

int CPropPageGoods::OnPageRequest(UINT code, CDataRequest* request)
{
    if (request->GetTag() != tag::GOOD)
        return 0;
    switch (code)
    {
    // Bonus goods are skipped, so the position in the combo is not the good's index, which travels
    // as item data. With a bonus, a luxury and a strategic good, positions 0 and 1 carry 1 and 2.
    case WMU_FILLCOMBOFILTERED:
        if (IItemSink* sink = request->GetSink())
            for (int i = 0; i < EntryCount(); ++i)
                if (m_table[static_cast<std::size_t>(i)].IsLuxuryOrStrategic())
                    sink->AddItem(EntryName(i).ToUiText(), i);
        return 1;
    case WMU_GETARTSTRIP:
        if (!request->GetData())
            return 0;
        *request->GetDataPtr<CIndexedImage*>() = &m_artStrip;
        return 1;
    case WMU_APPLYCOLORSCHEME:
        // The request's data is the scheme number itself here, not a pointer to a result.
        if (m_artStrip.IsLoaded())
            m_artStrip.ApplyEffect(static_cast<int>(request->GetData()), FALSE);
        return 0;
    default:
        return 0;
    }
}

BOOL CPropPageGoods::ChangeType(int index, std::int32_t type)
{
    if (index < 0 || index >= EntryCount() || type < CGoodRecord::GOOD_BONUS || type > CGoodRecord::GOOD_STRATEGIC)
        return FALSE;
    const std::int32_t old = m_table[static_cast<std::size_t>(index)].m_type;
    if (type == old)
        return TRUE;
    if (type == CGoodRecord::GOOD_BONUS)
    {
        std::string dependent;
        CDataRequest ask(tag::GOOD, &dependent, index);
        // A page that needs this good writes a name into dependent; an empty string means no
        // question is put to the user.
        Query(WMU_GETDEPENDENTS, ask);
        if (!dependent.empty() &&
            AfxMessageBoxFormat(IDS_GOOD_IS_REQUIRED, {EntryName(index).ToUiText()}, MB_YESNO) != IDYES)
            return FALSE;
        CDataRequest notice(tag::GOOD, nullptr, index);
        // Sent before m_type is written, so a page that looks at the good during the notice still
        // sees its old type. A change between luxury and strategic sends no notice.
        Query(WMU_GOODBECAMEBONUS, notice);
    }
    else if (old == CGoodRecord::GOOD_BONUS)
    {
        CDataRequest notice(tag::GOOD, nullptr, index);
        Query(WMU_GOODBECAMERESOURCE, notice);
    }
    CGoodRecord& changed = m_table[static_cast<std::size_t>(index)];
    changed.m_type = type;
    // Both values are cleared for good: turning the good back into a resource does not restore
    // them.
    if (type == CGoodRecord::GOOD_BONUS)
    {
        changed.m_appearanceRatio = 0;
        changed.m_disappearanceProbability = 0;
    }
    return TRUE;
}
