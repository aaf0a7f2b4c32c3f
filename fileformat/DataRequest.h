#pragma once
// The data-request protocol between the data owners: a request {tag, index, data} travels with
// a request code; queries stop at the first owner that answers, notifications reach every owner.
#include "ItemSink.h"
#include "Tag.h"
#include "WinTypes.h"

#include <cstddef>
#include <cstdint>

enum DataRequestCode : UINT
{
    WMU_SCROLLTOTILE = 0x8001,
    WMU_RESOLVEPATH = 0x8002,
    WMU_HASCUSTOMPLAYERS = 0x8003,
    WMU_HASMAP = 0x8004,
    WMU_ENDEDIT = 0x8005,
    WMU_APPLYCOLORSCHEME = 0x8006,
    WMU_BEGINEDIT = 0x8007,
    WMU_REDRAW = 0x8008,
    WMU_GETRULESPAGE = 0x8009,
    WMU_SETRULESPAGE = 0x800A,
    WMU_SETPLAYERCOUNT = 0x800B,
    WMU_CHOOSEOWNER = 0x800C,
    WMU_GETTILEPOS = 0x800D,
    WMU_GETOWNERTEXT = 0x800E,
    WMU_RECHECKCITIES = 0x800F,
    WMU_PRUNECITIES = 0x8010,
    WMU_RECHECKCOLONIES = 0x8011,
    WMU_RECHECKGOODS = 0x8012,
    WMU_RECHECKTILES = 0x8013,
    WMU_PLAYERSCHANGED = 0x8014,
    WMU_PRUNEUNITS = 0x8015,
    WMU_RECHECKUNITS = 0x8016,
    WMU_FILLCOLORS = 0x8018,
    WMU_RESIZEPLAYERS = 0x8019,
    WMU_RACESETCHANGED = 0x801A,
    WMU_GAMEREPLACED = 0x801B,
    WMU_ENTRYADDED = 0x801C,
    WMU_GETCITYLEVELNAMES = 0x801D,
    WMU_FILLCOMBOFILTERED = 0x801E,
    WMU_FILLCOMBO = 0x801F,
    WMU_FILLUNITSFILTERED = 0x8020,
    WMU_FILLTRIBES = 0x8021,
    WMU_FILLRACES = 0x8022,
    WMU_FILLPARTS = 0x8023,
    WMU_FILLJOBSFILTERED = 0x8024,
    WMU_FILLSTACKCOMBO = 0x8025,
    WMU_GOODBECAMEBONUS = 0x8026,
    WMU_GOODBECAMERESOURCE = 0x8027,
    WMU_UNITCLASSCHANGED = 0x8028,
    WMU_RACEREORDER = 0x8029,
    WMU_PARTCOUNTCHANGED = 0x802A,
    WMU_ENTRYDELETED = 0x802B,
    WMU_GETARTSTRIP = 0x802C,
    WMU_GAMERESET = 0x802D,
    WMU_FILLLIST = 0x802E,
    WMU_FILLUNITLISTFILTERED = 0x802F,
    WMU_FILLRACELIST = 0x8030,
    WMU_FILLPARTLIST = 0x8031,
    WMU_FILLSTACKLIST = 0x8032,
    WMU_GETCOUNT = 0x8033,
    WMU_GETTRIBECOUNT = 0x8034,
    WMU_GETSTACKCOUNT = 0x8035,
    WMU_GETSTACKSIZE = 0x8036,
    WMU_GETDEFAULT = 0x8037,
    WMU_GETENTRY = 0x8038,
    WMU_GETNAME = 0x8039,
    WMU_GETTRIBENAME = 0x803A,
    WMU_GETRACETABLE = 0x803B,
    WMU_GETTOPUNIT = 0x803C,
    WMU_GETDEPENDENTS = 0x803D,
    WMU_GETUNITUSERS = 0x803E,
    WMU_GETTERRAINEXTRAS = 0x803F,
    WMU_TREEITEMCLICKED = 0x8040,
    WMU_FILLFLAGGEDBUILDINGS = 0x8041,
};

// Property-sheet messages that travel with the protocol.
constexpr UINT PSM_CHANGED = 1128;
constexpr UINT PSM_UNCHANGED = 1133;
constexpr UINT PSM_QUERYSIBLINGS = 0x46C;

// The owner that asks, and that the dispatcher therefore skips.
enum DataRequestAsker
{
    DRQ_RULES = 0,
    DRQ_MAP = 1,
    DRQ_SCENARIO = 2,
    DRQ_VERSION = 4,
    DRQ_ANY = 5,
};

class CDataRequest
{
public:
    CDataRequest() = default;
    CDataRequest(std::uint32_t tagValue, std::intptr_t data, std::int32_t index = -1)
    {
        Set(tagValue, data, index);
    }
    CDataRequest(std::uint32_t tagValue, void* data, std::int32_t index = -1) { Set(tagValue, data, index); }
    // A fill request: the data is the sink (a combo or list box passes itself, seen as its sink).
    CDataRequest(std::uint32_t tagValue, IItemSink* sink, std::int32_t index = -1)
    {
        Set(tagValue, sink, index);
    }
    CDataRequest(std::uint32_t tagValue, std::nullptr_t, std::int32_t index = -1)
    {
        Set(tagValue, std::intptr_t{0}, index);
    }

    void Set(std::uint32_t tagValue, std::intptr_t data, std::int32_t index = -1)
    {
        m_nTag = tagValue;
        m_pData = data;
        m_nIndex = index;
    }
    void Set(std::uint32_t tagValue, void* data, std::int32_t index = -1)
    {
        Set(tagValue, reinterpret_cast<std::intptr_t>(data), index);
    }
    void Set(std::uint32_t tagValue, IItemSink* sink, std::int32_t index = -1)
    {
        Set(tagValue, static_cast<void*>(sink), index);
    }
    void Set(std::uint32_t tagValue, std::nullptr_t, std::int32_t index = -1)
    {
        Set(tagValue, std::intptr_t{0}, index);
    }
    std::uint32_t GetTag() const { return m_nTag; }
    std::int32_t GetIndex() const { return m_nIndex; }
    std::intptr_t GetData() const { return m_pData; }
    // The data as a pointer to what the code says it points to.
    template <class T> T* GetDataPtr() const { return reinterpret_cast<T*>(m_pData); }
    // The sink of a fill request, or null.
    IItemSink* GetSink() const { return GetDataPtr<IItemSink>(); }

    std::uint32_t m_nTag = tag::NUL_;
    std::int32_t m_nIndex = -1;
    std::intptr_t m_pData = 0;
};

// Names travel as UI text (UTF-8): an owner converts its records' code-page texts when it
// answers WMU_GETNAME or fills a combo or list.
//
// Every fill request (WMU_FILL*, WMU_FILLCOLORS too) carries an IItemSink* as its data, never
// the box itself: a box passes itself to the IItemSink overload of the constructor or of Set,
// and the owner adds its items through GetSink(). A box is a sink as a second base, so a
// pointer to the box sent as void* would not be one.

// An owner of data that answers requests: non-zero when it answered a query.
class IDataOwner
{
public:
    virtual ~IDataOwner() = default;
    virtual int OnDataRequest(UINT code, CDataRequest* request) = 0;
};

// Where an owner sends its requests (the document's dispatcher, or a test's fake).
class IDataRequestTarget
{
public:
    virtual ~IDataRequestTarget() = default;
    virtual int DataRequest(UINT code, CDataRequest* request, int asker) = 0;
};
