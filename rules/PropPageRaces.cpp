#include "PropPageRaces.h"

#include "Tag.h"

#include "ui_PropPageRaces.h"

namespace
{
enum : UINT
{
    IDC_RENAME = 1558,
    IDC_DELETE = 1559,
    IDC_ADD = 1560,
    IDC_RACE_LIST = 1561,
    IDC_RACE_GROUP = 1562,
};

RulesPageSetup RacesSetup()
{
    RulesPageSetup s;
    s.tag = tag::RACE;
    s.entryList = IDC_RACE_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_RACE_GROUP;
    s.addCaption = 432;
    s.prompt = 433;
    s.renameCaption = 434;
    s.nameExists = 436;
    s.nameWidth = 40;
    return s;
}
} // namespace

CPropPageRaces::CPropPageRaces() : CRulesPage(IDD, RacesSetup())
{
    SetLayout<Ui::PropPageRacesLayout>();
    ResetSection();
}
