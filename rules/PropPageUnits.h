#pragma once
// The rules page of the unit types (PRTO). On disk a unit type with several AI strategies is
// one primary record and a copy for each further strategy; the page merges the copies back
// when it reads and splits them again when it writes. The page also holds the unit art strip
// that the other parts draw unit icons from.
#include "IndexedImage.h"
#include "RulesDocument.h"
#include "RulesPage.h"
#include "UnitProtoRecord.h"

#include <memory>
#include <string>
#include <vector>

class CPropPageUnits : public CRulesPage<CUnitProtoRecord>
{
public:
    enum
    {
        IDD = 151
    };
    // Cells of the unit art strip, in pixels.
    static constexpr int kIconSize = 33;

    CPropPageUnits();
    ~CPropPageUnits() override;

    void ReadSection(CByteStream& file, const CVersionRecord& version) override;
    void WriteSection(CByteStream& file) override;

    // The section's records after its tag: primary records become unit types, strategy copies
    // add their bit to their unit type; then the fixes of files below fileVersion's bounds.
    static void ReadUnitRecords(CByteStream& file, std::int64_t fileVersion,
                                std::vector<CUnitProtoRecord>& units);
    // The whole section, tag and count included.
    static void WriteUnitRecords(CByteStream& file, const std::vector<CUnitProtoRecord>& units);

    // Loads the unit art strip through the document's art-path search when its path changed;
    // a strip that cannot be loaded leaves the one held before.
    void LoadArt(IRulesDocument& document);
    // The strip, or null while none is loaded.
    CIndexedImage* GetArtStrip() const { return m_strip.get(); }

protected:
    void LoadMembers(const CUnitProtoRecord&) override {}
    void StoreMembers(CUnitProtoRecord&) override {}
    int OnPageRequest(UINT code, CDataRequest* request) override;
    void RenumberRecord(CUnitProtoRecord& record, std::uint32_t tag, int deleted) override;

private:
    // The names of the unit types of one class, with their indices as item data.
    int FillClass(CDataRequest* request) const;
    // Name of the first unit type that matches, into the request's string.
    template <class Match> int AnswerFirst(CDataRequest* request, Match match) const;

    std::unique_ptr<CIndexedImage> m_strip;
    std::string m_stripPath;
};
