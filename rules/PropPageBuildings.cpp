#include "PropPageBuildings.h"

#include "Tag.h"

#include "ui_PropPageBuildings.h"

namespace
{
enum : UINT
{
    IDC_BUILDING_LIST = 1364,
    IDC_RENAME = 1365,
    IDC_DELETE = 1366,
    IDC_ADD = 1367,
    IDC_BUILDING_GROUP = 1368,
};

RulesPageSetup BuildingsSetup()
{
    RulesPageSetup s;
    s.tag = tag::BLDG;
    s.entryList = IDC_BUILDING_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_BUILDING_GROUP;
    s.addCaption = 320;
    s.prompt = 321;
    s.renameCaption = 322;
    s.nameExists = 327;
    s.nameWidth = 32;
    return s;
}
} // namespace

CPropPageBuildings::CPropPageBuildings() : CRulesPage(IDD, BuildingsSetup())
{
    SetLayout<Ui::PropPageBuildingsLayout>();
    ResetSection();
}
