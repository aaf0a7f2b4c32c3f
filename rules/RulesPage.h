#pragma once
// The base of every rules page. A rules page is at once a page of the rules sheet and the store
// of one rules section: CRulesPageBase holds what all pages do with their windows (the entry
// list, choosing, storing and loading an entry, add / rename / delete with the name rules,
// activation and deactivation, change notices); CRulesPage<Record> adds the table of records,
// the section's reading and writing, the requests every page answers and the renumbering on a
// deleted entry. A page says only what is particular to it: its ids and strings, its edit
// members and their exchange, how they map onto a record, and its references.
#include "PropertyPage.h"
#include "RecordText.h"
#include "RulesSection.h"
#include "StringTable.h"

#include <cstdint>
#include <string>
#include <vector>

class CComboBox;

// The string shown as the first item of a reference combo ("无").
constexpr UINT IDS_RULES_NONE = 272;
// "确定删除%1?"
constexpr UINT IDS_RULES_CONFIRM_DELETE = 273;

// The controls and strings of a page with a table.
struct RulesPageSetup
{
    std::uint32_t tag = 0;
    UINT entryList = 0; // drop-down list of the entry names
    UINT rename = 0;
    UINT remove = 0;
    UINT add = 0;
    UINT group = 0; // group box whose caption is the current entry's name
    // Controls inside the entry group that follow its enabling (labels, edits, up-downs, ...).
    std::vector<UINT> entryControls;
    UINT addCaption = 0; // string ids of the name dialog and the name-exists message
    UINT renameCaption = 0;
    UINT prompt = 0;
    UINT nameExists = 0;
    int nameWidth = 32;             // the record's name field, NUL included
    bool addAndDelete = true;       // false: Add and Delete are hidden, disabled and do nothing
    bool hideDelete = false;        // Delete alone hidden, disabled and doing nothing (Add works)
    bool addFollowsEntries = false; // Add is disabled with the entry controls
    // Activation, a change of entry and leaving the page validate the controls even when no
    // entry is current.
    bool validateWithoutEntry = false;
};

// The entries a filtered fill lists, in the order of its items after "无", found by asking the
// fill into a list of its own: a position is derived from the records whether or not the
// page's combo has been filled.
class CFilteredRefs
{
public:
    void Clear() { m_refs.clear(); }
    void Add(std::intptr_t ref) { m_refs.push_back(ref); }
    // Position of a reference (0 for -1 and for a reference the fill does not list).
    int PosFromRef(std::int32_t ref) const;
    // Reference at a position (-1 for "无", no selection and positions past the items).
    std::int32_t RefFromPos(int pos) const;
    int Count() const { return static_cast<int>(m_refs.size()); }

private:
    std::vector<std::intptr_t> m_refs;
};

class CRulesPageBase : public CPropertyPage, public IRulesSection
{
public:
    CRulesPageBase(UINT nIDTemplate, RulesPageSetup setup);

    std::uint32_t SectionTag() const override { return m_setup.tag; }
    int GetCurrent() const { return m_nCurrent; }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The command handlers (public so that a test may call them as the buttons do).
    void OnSelChangeEntry();
    void OnAdd();
    void OnRename();
    void OnDelete();
    void OnControlChange();

    // Renumbering of a reference r into a section whose entry d was deleted: d becomes -1,
    // later ones move down by one. The same rule for a combo position p = r + 1.
    static void RenumberRef(std::int32_t& r, int d);
    static void RenumberPos(int& p, int d);

protected:
    // The table, seen by the window-side logic.
    virtual int EntryCount() const = 0;
    virtual CRecordText EntryName(int index) const = 0;
    virtual void SetEntryName(int index, const CRecordText& name) = 0;
    virtual void AppendEntry(const CRecordText& name) = 0;
    virtual void RemoveEntry(int index) = 0;
    // Edit members from the entry, and into it (the record is only changed when the members
    // differ from what the entry showed, so that browsing never rewrites a record).
    virtual void ShowEntry(int index) = 0;
    virtual void CommitEntry(int index) = 0;

    // What a page may add.
    // Edit members to their reset values (current index aside).
    virtual void ResetMembers() {}
    // Exchange of the edit members; the base's exchanges the entry list's selection.
    void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL FillReferenceCombos() { return TRUE; }
    virtual void SetSpinRanges() {}
    // The page's refresh after an entry was shown (pictures, sub-lists).
    virtual void RefreshEntry() {}
    // Controls that depend on other values (after an entry was shown and when the entry
    // controls are enabled).
    virtual void UpdateDependentControls() {}
    BOOL EntryControlsEnabled() const;

    // Binds controls whose change marks the page modified (EN_CHANGE, BN_CLICKED, CBN_SELCHANGE).
    void MapControlChange(UINT id, int code);
    // Exchanges that leave a disabled control alone when saving: it is neither validated nor
    // read, its member keeps its value, and StoreField leaves the record's field as it was.
    BOOL Exchanges(CDataExchange* pDX, UINT id);
    void ExchangeInt(CDataExchange* pDX, UINT id, int& value, int lo, int hi);
    void ExchangeText(CDataExchange* pDX, UINT id, CRecordText& value, int maxBytes);
    void ExchangeCheck(CDataExchange* pDX, UINT id, int& value);
    void ExchangeComboPos(CDataExchange* pDX, UINT id, int& pos);
    // FALSE when the last saving exchange left control id alone.
    BOOL WasExchanged(UINT id) const;
    template <class T, class V> void StoreField(UINT id, T& field, V value) const
    {
        if (WasExchanged(id))
            field = static_cast<T>(value);
    }
    // Enables a control and the labels whose buddy it is.
    void EnableWithLabel(UINT id, BOOL enable);
    // The entries the filtered fill code {tag, index} lists, asked of the siblings.
    void CollectFilteredRefs(CFilteredRefs& refs, UINT code, std::uint32_t tag, int index = -1);
    // A reference combo: "无", then the fill request's items, then position pos selected.
    // FALSE when nobody answered the fill.
    BOOL FillReferenceCombo(UINT comboId, UINT code, std::uint32_t tag, int pos, int index = -1);
    // Sends a request to the siblings (and through the sheet to the document).
    LRESULT Query(UINT code, CDataRequest& request);

    BOOL FillCombos();
    BOOL StoreEntry(int index);
    // Stores the current entry before another is shown (with none current: TRUE, or only the
    // validation where the page asks for it).
    BOOL StoreCurrent();
    void LoadEntry(int index);
    void EnableControls(UINT groupId, BOOL enable);

    const RulesPageSetup& Setup() const { return m_setup; }
    // Called by Delete after the removal, before the next entry is shown: FALSE leaves no entry
    // current until the user picks one.
    virtual BOOL CheckBeforeShowingNext() { return TRUE; }

    int m_nCurrent = -1;
    // The user changed a control since the entry was shown.
    BOOL m_bEntryEdited = FALSE;

private:
    // Shows the name dialog; FALSE when cancelled or empty.
    BOOL AskName(UINT captionId, const CRecordText& initial, CRecordText& name);
    // Index of the first entry named name (-1: none).
    int FindName(const CRecordText& name) const;
    void ApplyButtonState();

    RulesPageSetup m_setup;
    std::vector<UINT> m_skipped; // controls the last saving exchange left alone
};

// The table of one section and what every page does with it.
template <class Record> class CRulesPage : public CRulesPageBase
{
public:
    using CRulesPageBase::CRulesPageBase;
    using RecordType = Record;

    BOOL ResetSection() override
    {
        m_table.clear();
        MakeDefaultTable();
        m_nCurrent = -1;
        m_hasShown = false;
        ResetMembers();
        return TRUE;
    }

    void ReadSection(CByteStream& file, const CVersionRecord& version) override
    {
        ResetSection();
        // The table is sized to the count: entries the reset left are read over, new ones
        // start from the record's defaults, the rest go.
        std::vector<Record> left = std::move(m_table);
        m_table.clear();
        std::uint32_t tagValue = 0;
        std::int32_t count = 0;
        if (!file.ReadU32(tagValue))
        {
            file.MarkIncomplete();
            AfterRead(version);
            return;
        }
        SkipAfterTag(file, version);
        if (!ReadSectionCount(file, count))
        {
            AfterRead(version);
            return;
        }
        // Records are taken one by one while bytes are left, so that a count the file cannot
        // hold allocates nothing for it.
        for (std::int32_t i = 0; i < count && RecordLeft(file); ++i)
        {
            const auto at = static_cast<std::size_t>(i);
            m_table.push_back(at < left.size() ? std::move(left[at]) : NewRecord());
            m_table.back().Read(file);
        }
        AfterRead(version);
    }

    void WriteSection(CByteStream& file) override
    {
        WriteSectionHeader(file, SectionTag(), static_cast<std::int32_t>(m_table.size()));
        for (Record& r : m_table)
            r.Write(file);
    }

    // The table itself: a reset table need not read back as it was written.
    Saved SaveSection() override { return std::make_shared<const std::vector<Record>>(m_table); }
    void RestoreSection(const Saved& saved) override
    {
        ResetSection();
        m_table = *std::static_pointer_cast<const std::vector<Record>>(saved);
    }

    int OnQuerySiblings(UINT code, CDataRequest* request) override
    {
        if (code == WMU_ENTRYDELETED)
        {
            for (Record& r : m_table)
                RenumberRecord(r, request->GetTag(), request->GetIndex());
            RenumberMembers(request->GetTag(), request->GetIndex());
            RenumberShown(request->GetTag(), request->GetIndex());
            return 0;
        }
        if (int answer = OnPageRequest(code, request))
            return answer;
        if (request->GetTag() != SectionTag())
            return 0;
        const int index = request->GetIndex();
        const bool inTable = index >= 0 && index < static_cast<int>(m_table.size());
        switch (code)
        {
        case WMU_FILLCOMBO:
        case WMU_FILLLIST:
            if (IItemSink* sink = request->GetSink())
                for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
                    sink->AddItem(EntryName(i).ToUiText(), 0);
            return 1;
        case WMU_GETCOUNT:
            *request->GetDataPtr<int>() = static_cast<int>(m_table.size());
            return 1;
        case WMU_GETENTRY:
            if (!inTable)
                return 0;
            *request->GetDataPtr<void*>() = &m_table[static_cast<std::size_t>(index)];
            return 1;
        case WMU_GETNAME:
            if (!inTable)
                return 0;
            *request->GetDataPtr<std::string>() = EntryName(index).ToUiText();
            return 1;
        default:
            return 0;
        }
    }

    std::vector<Record> m_table;

protected:
    // The page's parts.
    virtual void LoadMembers(const Record& record) = 0;
    virtual void StoreMembers(Record& record) = 0;
    // The entries a reset leaves (none unless the page has default entries).
    virtual void MakeDefaultTable() {}
    // Fixes and limits after reading, by file version.
    virtual void AfterRead(const CVersionRecord&) {}
    // Bytes that older files hold between the tag and the count.
    virtual void SkipAfterTag(CByteStream&, const CVersionRecord&) {}
    // References into section tag in a record, and in the edit members, after entry d of it
    // was deleted (also for the page's own tag).
    virtual void RenumberRecord(Record&, std::uint32_t, int) {}
    virtual void RenumberMembers(std::uint32_t, int) {}
    // Requests beyond the common ones, and notices (every code comes here first).
    virtual int OnPageRequest(UINT, CDataRequest*) { return 0; }

    // Empties the table and appends one default record for each name of a list string.
    void MakeNamedEntries(UINT listId)
    {
        m_table.clear();
        for (const std::string& name : vorn::LoadResStringList(listId))
        {
            CRecordText text;
            if (!CRecordText::FromUiText(name, text))
                continue;
            m_table.push_back(NewRecord());
            m_table.back().m_name.SetText(text.Bytes());
        }
    }

    static Record NewRecord()
    {
        Record r{};
        if constexpr (requires { r.SetDefaults(); })
            r.SetDefaults();
        return r;
    }

    int EntryCount() const override { return static_cast<int>(m_table.size()); }
    CRecordText EntryName(int index) const override
    {
        return CRecordText::FromBytes(m_table[static_cast<std::size_t>(index)].m_name.Text());
    }
    void SetEntryName(int index, const CRecordText& name) override
    {
        m_table[static_cast<std::size_t>(index)].m_name.SetText(name.Bytes());
    }
    void AppendEntry(const CRecordText& name) override
    {
        Record r = NewRecord();
        r.m_name.SetText(name.Bytes());
        m_table.push_back(std::move(r));
    }
    void RemoveEntry(int index) override { m_table.erase(m_table.begin() + index); }

    void ShowEntry(int index) override
    {
        const Record& r = m_table[static_cast<std::size_t>(index)];
        LoadMembers(r);
        // What storing the members unchanged would make of the record.
        m_shown = r;
        StoreMembers(m_shown);
        m_hasShown = true;
    }
    void CommitEntry(int index) override
    {
        Record& r = m_table[static_cast<std::size_t>(index)];
        Record edited = r;
        StoreMembers(edited);
        m_shown.m_name = r.m_name; // a rename alone rewrites nothing else
        if (m_hasShown && edited == m_shown && !m_bEntryEdited)
            return; // nothing the user changed
        r = std::move(edited);
        m_shown = r;
        StoreMembers(m_shown);
        m_hasShown = true;
    }

private:
    // The shown picture follows renumbering too, so that an unchanged entry stays unchanged.
    void RenumberShown(std::uint32_t tagValue, int d)
    {
        if (m_hasShown)
            RenumberRecord(m_shown, tagValue, d);
    }

    Record m_shown{};
    bool m_hasShown = false;
};
