/*
 * Sets up the technology list for CRulesPage and adds the renumbering of references when a
 * technology or an era is deleted.
 */
#include "PropPageTechs.h"

#include "Tag.h"

#include "ui_PropPageTechs.h"

namespace
{
enum : UINT
{
    IDC_TECH_GROUP = 1141,
    IDC_TECH_LIST = 1142,
    IDC_RENAME = 1143,
    IDC_DELETE = 1144,
    IDC_ADD = 1145,
};

RulesPageSetup TechsSetup()
{
    RulesPageSetup s;
    s.tag = tag::TECH;
    s.entryList = IDC_TECH_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_TECH_GROUP;
    s.addCaption = 392;
    s.prompt = 393;
    s.renameCaption = 394;
    s.nameExists = 399;
    s.nameWidth = 32;
    return s;
}
} // namespace

CPropPageTechs::CPropPageTechs() : CRulesPage(IDD, TechsSetup())
{
    SetLayout<Ui::PropPageTechsLayout>();
    ResetSection();
}

void CPropPageTechs::RenumberRecord(CTechRecord& r, std::uint32_t t, int d)
{
    // Technologies refer to one another, so a deletion in this table also changes the
    // prerequisites of its remaining entries.
    if (t == tag::TECH)
        for (std::int32_t& p : r.m_prerequisites)
            RenumberRef(p, d);
    else if (t == tag::ERAS)
        RenumberRef(r.m_era, d);
}
