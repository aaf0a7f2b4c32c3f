/*
 * Routes all work on the rules sections to the seventeen pages, through fixed tables that tie a
 * tab index to a tag, a mask bit and a help id. The constructor hands the pages over to two
 * parallel arrays, one seeing them as windows and one as sections, and then adds them as tabs. A
 * request goes to the pages first and to the document only when no page answers. An edit on a page
 * marks the document modified and sets m_bChanged; DestroyWindow reads that flag to choose between
 * rechecking the map and committing the snapshot, or dropping it.
 */
#include "PropSheetRules.h"

#include "FrameWnd.h"
#include "PropPageBasicRules.h"
#include "PropPageBuildings.h"
#include "PropPageCitizens.h"
#include "PropPageCulture.h"
#include "PropPageDifficulty.h"
#include "PropPageEras.h"
#include "PropPageEspionage.h"
#include "PropPageExperience.h"
#include "PropPageFlavors.h"
#include "PropPageGoods.h"
#include "PropPageGovernment.h"
#include "PropPageRaces.h"
#include "PropPageTechs.h"
#include "PropPageTerraform.h"
#include "PropPageTerrain.h"
#include "PropPageUnits.h"
#include "PropPageWorldSize.h"
#include "RulesPageBar.h"
#include "Tag.h"
#include "WaitCursor.h"
#include "WinApp.h"

namespace
{
// The map document's view hint for the minimap.
constexpr int kHintMinimap = 2;

// Tab indices.
enum : int
{
    // These values index Pages(), m_pages and m_sections alike, so a tab that is added or moved
    // must change here, in Pages() and in the constructor together.
    TAB_CTZN,
    TAB_RACE,
    TAB_TECH,
    TAB_EXPR,
    TAB_CULT,
    TAB_DIFF,
    TAB_ESPN,
    TAB_ERAS,
    TAB_FLAV,
    TAB_RULE,
    TAB_GOVT,
    TAB_BLDG,
    TAB_GOOD,
    TAB_TERR,
    TAB_PRTO,
    TAB_TFRM,
    TAB_WSIZ,
};
} // namespace

const std::array<CPropSheetRules::PageInfo, CPropSheetRules::kPageCount>& CPropSheetRules::Pages()
{
    // A row's position is its tab index: the TECH row is the third because TAB_TECH is 2. A
    // missing row would still compile, as std::array fills the tail with zeros and leaves tag 0
    // and bit 0.
    static const std::array<PageInfo, kPageCount> pages = {{
        {tag::CTZN, RULESEC_CTZN, 1000},
        {tag::RACE, RULESEC_RACE, 2000},
        {tag::TECH, RULESEC_TECH, 15000},
        {tag::EXPR, RULESEC_EXPR, 16000},
        {tag::CULT, RULESEC_CULT, 3000},
        {tag::DIFF, RULESEC_DIFF, 6000},
        {tag::ESPN, RULESEC_ESPN, 17000},
        {tag::ERAS, RULESEC_ERAS, 7000},
        {tag::FLAV, RULESEC_FLAV, 5000},
        {tag::RULE, RULESEC_RULE, 18000},
        {tag::GOVT, RULESEC_GOVT, 8000},
        {tag::BLDG, RULESEC_BLDG, 19000},
        {tag::GOOD, RULESEC_GOOD, 20000},
        {tag::TERR, RULESEC_TERR, 21000},
        {tag::PRTO, RULESEC_PRTO, 12000},
        {tag::TFRM, RULESEC_TFRM, 14000},
        {tag::WSIZ, RULESEC_WSIZ, 13000},
    }};
    return pages;
}

const std::array<int, CPropSheetRules::kPageCount>& CPropSheetRules::SectionOrder()
{
    // Holds each tab index exactly once; a tab left out would be neither reset, asked nor written.
    // For requests the order also sets precedence, since the first page to answer ends the search.
    static const std::array<int, kPageCount> order = {
        TAB_BLDG, TAB_CTZN, TAB_CULT, TAB_DIFF, TAB_ERAS, TAB_ESPN, TAB_EXPR, TAB_GOOD, TAB_GOVT,
        TAB_RULE, TAB_PRTO, TAB_RACE, TAB_TECH, TAB_TFRM, TAB_TERR, TAB_WSIZ, TAB_FLAV};
    return order;
}

const std::array<int, CPropSheetRules::kPageCount>& CPropSheetRules::WriteOrder()
{
    // As the section order: TFRM goes before TERR although its bit is the higher one.
    return SectionOrder();
}

CPropSheetRules::CPropSheetRules(UINT nIDCaption, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage)
{
    // In tab order.
    Adopt(TAB_CTZN, std::make_unique<CPropPageCitizens>());
    Adopt(TAB_RACE, std::make_unique<CPropPageRaces>());
    Adopt(TAB_TECH, std::make_unique<CPropPageTechs>());
    Adopt(TAB_EXPR, std::make_unique<CPropPageExperience>());
    Adopt(TAB_CULT, std::make_unique<CPropPageCulture>());
    Adopt(TAB_DIFF, std::make_unique<CPropPageDifficulty>());
    Adopt(TAB_ESPN, std::make_unique<CPropPageEspionage>());
    Adopt(TAB_ERAS, std::make_unique<CPropPageEras>());
    Adopt(TAB_FLAV, std::make_unique<CPropPageFlavors>());
    Adopt(TAB_RULE, std::make_unique<CPropPageBasicRules>());
    Adopt(TAB_GOVT, std::make_unique<CPropPageGovernment>());
    Adopt(TAB_BLDG, std::make_unique<CPropPageBuildings>());
    Adopt(TAB_GOOD, std::make_unique<CPropPageGoods>());
    Adopt(TAB_TERR, std::make_unique<CPropPageTerrain>());
    Adopt(TAB_PRTO, std::make_unique<CPropPageUnits>());
    Adopt(TAB_TFRM, std::make_unique<CPropPageTerraform>());
    Adopt(TAB_WSIZ, std::make_unique<CPropPageWorldSize>());
    m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    // Needs the whole of m_pages filled, so it comes after the last Adopt.
    AddRulePages();
    MapMessage(PSM_CHANGED, &CPropSheetRules::OnPageChanged);
    MapMessage(PSM_QUERYSIBLINGS, &CPropSheetRules::OnQuerySiblings);
    MapMessage(WMU_RESOLVEPATH, &CPropSheetRules::OnResolvePath);
}

// The qualified call passes over this class's own DestroyWindow, so destroying the sheet runs no
// rechecks and leaves the rules snapshot alone.
CPropSheetRules::~CPropSheetRules()
{
    // The pages go before the sheet's own destructor runs: take the window down first.
    CPropertySheet::DestroyWindow();
}

void CPropSheetRules::AddRulePages()
{
    // The sheet's tabs get plain pointers; ownership stays with m_pages.
    for (auto& page : m_pages)
        AddPage(page.get());
    m_loadedMask = SectionMask::None();
    // -1 asks for no particular tab, and OnInitDialog then leaves the selection as it is.
    m_nInitialPage = -1;
}

void CPropSheetRules::Adopt(int tab, std::unique_ptr<CPropertyPage> page)
{
    // Has to run before the move, which empties page. The dynamic_cast crosses from the window
    // base to the section base; a page that is not an IRulesSection would give null here, and
    // Section() dereferences the entry without a check.
    m_sections[static_cast<std::size_t>(tab)] = dynamic_cast<IRulesSection*>(page.get());
    m_pages[static_cast<std::size_t>(tab)] = std::move(page);
}

CPropPageCitizens& CPropSheetRules::Citizens() const
{
    // The cast is unchecked and holds only as long as the constructor adopts a CPropPageCitizens
    // at TAB_CTZN. The same goes for the accessors below.
    return static_cast<CPropPageCitizens&>(Page(TAB_CTZN));
}

CPropPageExperience& CPropSheetRules::Experience() const
{
    return static_cast<CPropPageExperience&>(Page(TAB_EXPR));
}

CPropPageCulture& CPropSheetRules::Culture() const
{
    return static_cast<CPropPageCulture&>(Page(TAB_CULT));
}

CPropPageDifficulty& CPropSheetRules::Difficulty() const
{
    return static_cast<CPropPageDifficulty&>(Page(TAB_DIFF));
}

CPropPageEras& CPropSheetRules::Eras() const
{
    return static_cast<CPropPageEras&>(Page(TAB_ERAS));
}

CPropPageEspionage& CPropSheetRules::Espionage() const
{
    return static_cast<CPropPageEspionage&>(Page(TAB_ESPN));
}

IRulesSection* CPropSheetRules::SectionOf(std::uint32_t tagValue) const
{
    for (int tab = 0; tab < kPageCount; ++tab)
        if (Pages()[static_cast<std::size_t>(tab)].tag == tagValue)
            return m_sections[static_cast<std::size_t>(tab)];
    return nullptr;
}

BOOL CPropSheetRules::ResetAllSections()
{
    // Stops at the first section that refuses; the ones before it in the order stay reset.
    for (int tab : SectionOrder())
        if (!Section(tab).ResetSection())
            return FALSE;
    return TRUE;
}

int CPropSheetRules::QueryPages(UINT code, CDataRequest* request)
{
    // 0 means "not answered", so a notice such as WMU_ENTRYDELETED, to which CRulesPage returns 0,
    // travels on to the remaining pages. The page that sent the request is asked too.
    for (int tab : SectionOrder())
        if (int answer = Section(tab).OnQuerySiblings(code, request))
            return answer;
    return 0;
}

int CPropSheetRules::Ask(UINT code, CDataRequest* request)
{
    if (int answer = QueryPages(code, request))
        return answer;
    return m_pDocument ? m_pDocument->DataRequest(code, request, DRQ_RULES) : 0;
}

LRESULT CPropSheetRules::OnQuerySiblings(WPARAM code, LPARAM request)
{
    return Ask(static_cast<UINT>(code), reinterpret_cast<CDataRequest*>(request));
}

LRESULT CPropSheetRules::OnPageChanged(WPARAM, LPARAM)
{
    if (m_pDocument)
    {
        m_pDocument->SetRulesModified();
        m_bChanged = TRUE;
    }
    return 1;
}

LRESULT CPropSheetRules::OnResolvePath(WPARAM, LPARAM path)
{
    if (m_pDocument && path)
    {
        // The string is both input and output: the caller's relative path is overwritten with the
        // resolved one, and stays unchanged when there is no document.
        auto* text = reinterpret_cast<std::string*>(path);
        *text = m_pDocument->ResolveArtPath(*text);
    }
    return 1;
}

void CPropSheetRules::ClearLoadedMask(const SectionMask& mask)
{
    // Clears just the bits given: loaded 0110 with mask 0010 leaves 0100.
    for (int i = 0; i < SECMASK_COUNT; ++i)
        m_loadedMask.m_nMask[i] &= ~mask.m_nMask[i];
}

void CPropSheetRules::WriteSections(CByteStream& file, const SectionMask& mask)
{
    // The mask only selects; the sequence in the file comes from WriteOrder.
    for (int tab : WriteOrder())
        if (mask.Rules() & Pages()[static_cast<std::size_t>(tab)].bit)
            Section(tab).WriteSection(file);
}

BOOL CPropSheetRules::ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version)
{
    for (;;)
    {
        std::uint32_t tagValue = 0;
        // Peeks instead of reading, because the section reader consumes the tag itself and a
        // caller that gets FALSE must find the position still on the tag.
        if (!file.PeekU32(tagValue))
            return TRUE;
        int tab = -1;
        for (int t = 0; t < kPageCount; ++t)
            if (Pages()[static_cast<std::size_t>(t)].tag == tagValue)
                tab = t;
        // A known tag whose bit is not in the mask ends the run just as an unknown tag does.
        if (tab < 0 || !(mask.Rules() & Pages()[static_cast<std::size_t>(tab)].bit))
            return FALSE;
        const std::uint64_t before = file.Tell();
        Section(tab).ReadSection(file, version);
        m_loadedMask.Rules() |= Pages()[static_cast<std::size_t>(tab)].bit;
        // A reader always moves past its tag; should one not, the loop must not spin.
        if (file.Tell() == before)
            return TRUE;
    }
}

void CPropSheetRules::LoadArt()
{
    if (!m_pDocument)
        return;
    static_cast<CPropPageGoods&>(Page(TAB_GOOD)).LoadArt(*m_pDocument);
    static_cast<CPropPageUnits&>(Page(TAB_PRTO)).LoadArt(*m_pDocument);
    static_cast<CPropPageBuildings&>(Page(TAB_BLDG)).LoadArt(*m_pDocument);
}

BOOL CPropSheetRules::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (ok && cancel)
    {
        // The one button takes the place of Cancel: Cancel hides, OK stays at the end.
        cancel->ShowWindow(SW_HIDE);
    }
    if (m_nInitialPage >= 0 && m_nInitialPage < kPageCount)
        SetActivePage(m_nInitialPage);
    // Cleared last, so that nothing reported while the first page comes up counts as an edit in
    // m_bChanged.
    m_bChanged = FALSE;
    return result;
}

BOOL CPropSheetRules::DestroyWindow()
{
    // Without a window there is no active tab to remember, and the snapshot must not be committed
    // or dropped a second time.
    if (!GetSafeHwnd())
        return CPropertySheet::DestroyWindow();
    // Remembered so that the next showing opens on the same tab; the frame's page list is told as
    // well.
    m_nInitialPage = GetActiveIndex();
    if (CFrameWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WMU_SETRULESPAGE, CRulesPageBar::IDC_PAGE_LIST,
                           static_cast<LPARAM>(m_nInitialPage));
    if (m_pDocument)
    {
        if (m_bChanged)
        {
            CWaitCursor wait;
            struct Recheck
            {
                UINT code;
                std::uint32_t tag;
                std::intptr_t data;
            };
            static const Recheck rechecks[] = {
                {WMU_RECHECKCITIES, tag::CITY, 0},   {WMU_RECHECKUNITS, tag::UNIT, 0},
                {WMU_RECHECKTILES, tag::TILE, 0},    {WMU_RECHECKGOODS, tag::GOOD, 0},
                {WMU_RECHECKCOLONIES, tag::CLNY, 1},
            };
            // The rechecks come before UpdateAllViews, so the views redraw the map as the rechecks
            // left it.
            for (const Recheck& r : rechecks)
            {
                CDataRequest request(r.tag, r.data, -1);
                Ask(r.code, &request);
            }
            m_pDocument->UpdateAllViews(kHintMinimap);
            m_pDocument->CommitRulesSnapshot();
        }
        else
            m_pDocument->DiscardRulesSnapshot();
    }
    return CPropertySheet::DestroyWindow();
}
