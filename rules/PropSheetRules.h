#pragma once
// The rules sheet: the modal sheet in which the rules are edited, and the owner of the
// seventeen rules sections for the life of the document (its pages hold the tables whether
// or not the sheet is shown). Sections and requests are routed to the pages in fixed orders.
#include "PropertySheet.h"
#include "RulesDocument.h"
#include "RulesSection.h"
#include "SectionMask.h"

#include <array>
#include <cstdint>
#include <memory>

class CPropPageCitizens;
class CPropPageExperience;
class CPropPageCulture;
class CPropPageDifficulty;
class CPropPageEras;
class CPropPageEspionage;

// Caption of the sheet: "编辑Vorn规则".
constexpr UINT IDS_RULES_SHEET_CAPTION = 274;

class CPropSheetRules : public CPropertySheet
{
public:
    static constexpr int kPageCount = 17;

    // One tab: its section tag, loaded-mask bit and help context id.
    struct PageInfo
    {
        std::uint32_t tag;
        std::uint32_t bit;
        UINT helpId;
    };
    // In tab order.
    static const std::array<PageInfo, kPageCount>& Pages();
    // Tab indices in section order (resets and requests) and in write order.
    static const std::array<int, kPageCount>& SectionOrder();
    static const std::array<int, kPageCount>& WriteOrder();

    CPropSheetRules(UINT nIDCaption = IDS_RULES_SHEET_CAPTION, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    ~CPropSheetRules() override;

    void SetDocument(IRulesDocument* document) { m_pDocument = document; }
    IRulesDocument* GetDocument() const { return m_pDocument; }
    void SetInitialPage(int tab) { m_nInitialPage = tab; }
    int GetInitialPage() const { return m_nInitialPage; }

    BOOL ResetAllSections();
    int QueryPages(UINT code, CDataRequest* request);
    BOOL IsSectionLoaded(std::uint32_t bits) const { return (m_loadedMask.Rules() & bits) != 0; }
    void ClearLoadedMask(const SectionMask& mask);
    const SectionMask& GetLoadedMask() const { return m_loadedMask; }
    void WriteSections(CByteStream& file, const SectionMask& mask);
    // Reads the run of selected rules sections at the position: TRUE at the end of the file,
    // FALSE at a section that the sheet does not take (left unread).
    BOOL ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version);
    // The goods, units and buildings pages load their pictures through the document (each only
    // when the resolved path changed). Nothing happens before a document is set.
    void LoadArt();

    // The section owner of a tab, and of a tag (null for a tag that is not a rules tag).
    IRulesSection& Section(int tab) const { return *m_sections[static_cast<std::size_t>(tab)]; }
    IRulesSection* SectionOf(std::uint32_t tag) const;
    CPropertyPage& Page(int tab) const { return *m_pages[static_cast<std::size_t>(tab)]; }
    CPropPageCitizens& Citizens() const;
    CPropPageExperience& Experience() const;
    CPropPageCulture& Culture() const;
    CPropPageDifficulty& Difficulty() const;
    CPropPageEras& Eras() const;
    CPropPageEspionage& Espionage() const;
    BOOL IsChanged() const { return m_bChanged; }

    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;

private:
    void AddRulePages();
    void Adopt(int tab, std::unique_ptr<CPropertyPage> page);
    LRESULT OnPageChanged(WPARAM, LPARAM);
    LRESULT OnQuerySiblings(WPARAM code, LPARAM request);
    LRESULT OnResolvePath(WPARAM, LPARAM path);
    // Offers a request to the pages, then to the document without the rules.
    int Ask(UINT code, CDataRequest* request);

    BOOL m_bChanged = FALSE;
    IRulesDocument* m_pDocument = nullptr;
    std::array<std::unique_ptr<CPropertyPage>, kPageCount> m_pages;
    std::array<IRulesSection*, kPageCount> m_sections{};
    SectionMask m_loadedMask = SectionMask::None();
    int m_nInitialPage = -1;
};
