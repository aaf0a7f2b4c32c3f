#pragma once
// The rules page of the city improvements and wonders (BLDG): at most 256 entries, at most one
// of them the center of empire.
#include "BuildingRecord.h"
#include "IndexedImage.h"
#include "RulesDocument.h"
#include "RulesPage.h"

#include <memory>
#include <string>

class CPropPageBuildings : public CRulesPage<CBuildingRecord>
{
public:
    enum
    {
        IDD = 157
    };
    static constexpr int kMaxBuildings = 256;

    CPropPageBuildings();
    ~CPropPageBuildings() override;

    // Loads the buildings art sheet through the document's art-path search when its path
    // changed; a sheet that cannot be loaded leaves the one held before.
    void LoadArt(IRulesDocument& document);
    CIndexedImage* GetArtSheet() const { return m_art.get(); }

protected:
    void LoadMembers(const CBuildingRecord&) override {}
    void StoreMembers(CBuildingRecord&) override {}
    void AfterRead(const CVersionRecord& version) override;
    void UpdateDependentControls() override;
    int OnPageRequest(UINT code, CDataRequest* request) override;
    void RenumberRecord(CBuildingRecord& record, std::uint32_t tag, int deleted) override;

private:
    std::unique_ptr<CIndexedImage> m_art;
    std::string m_artPath;
};
