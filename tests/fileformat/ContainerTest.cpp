// The container: record rules, the version record, the flavor table and the section loop.
#include "CodePage.h"
#include "FlavorTable.h"
#include "Record.h"
#include "ScenarioFile.h"
#include "Tag.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// An owner of a few made-up sections, each a list of records of two i32 fields.
class CFakeOwner : public ISectionOwner
{
public:
    // The slot picks the word of the mask that this owner obeys. The pairs give, in writing order,
    // the tag of a section and its bit in that word.
    CFakeOwner(int slot, std::vector<std::pair<std::uint32_t, std::uint32_t>> tags)
        : m_slot(slot), m_tags(tags)
    {
    }

    // Sections come out in the order of m_tags, not in the sorted order of the map. A selected
    // section without data still gets a header with count 0, because m_data[t] creates the empty
    // list.
    void WriteSections(CByteStream& file, const SectionMask& mask) override
    {
        for (auto [t, bit] : m_tags)
        {
            if (!(mask.m_nMask[m_slot] & bit))
                continue;
            const auto& recs = m_data[t];
            WriteSectionHeader(file, t, static_cast<std::int32_t>(recs.size()));
            for (auto [a, b] : recs)
            {
                // The writer has to live inside the loop body: the length in front of the record
                // is complete once the writer goes out of scope, here 8 for two i32 fields.
                CRecordWriter w(file);
                w.Write(a);
                w.Write(b);
            }
        }
    }
    // The callback returns true once it has consumed a whole section, and false, with the stream
    // untouched, for a tag it does not take. The tag it is given is still unread in the file,
    // which is why ReadSectionHeader takes it again below.
    int ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord&) override
    {
        return ReadOwnedSections(file,
                                 [&](std::uint32_t t, bool*)
                                 {
                                     for (auto [own, bit] : m_tags)
                                     {
                                         // A section whose bit is masked out ends in false just
                                         // like a foreign tag, so the container treats it as
                                         // unclaimed.
                                         if (own != t || !(mask.m_nMask[m_slot] & bit))
                                             continue;
                                         std::uint32_t tg;
                                         std::int32_t count;
                                         ReadSectionHeader(file, tg, count);
                                         auto& recs = m_data[t];
                                         // A section that occurs twice replaces the earlier
                                         // records instead of adding to them.
                                         recs.clear();
                                         for (int i = 0; i < count; ++i)
                                         {
                                             // Fields that a short record does not hold stay at
                                             // -1: a 4-byte record holding 9 becomes {9, -1}.
                                             std::int32_t a = -1, b = -1;
                                             // The end of the loop body destroys the reader, which
                                             // puts the stream at the next record however many
                                             // fields were taken.
                                             CRecordReader r(file);
                                             r.Read(a) && r.Read(b);
                                             recs.push_back({a, b});
                                         }
                                         // The bit is set for a count of 0 too, so an empty
                                         // section can be told from an absent one.
                                         m_loaded |= bit;
                                         return true;
                                     }
                                     return false;
                                 });
    }
    void ClearLoadedBits(const SectionMask& mask) override { m_loaded &= ~mask.m_nMask[m_slot]; }
    std::uint32_t GetLoadedBits() const override { return m_loaded; }

    int m_slot;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_tags;
    std::map<std::uint32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> m_data;
    std::uint32_t m_loaded = 0;
};

// Owners() returns pointers into this object, so a set must outlive the call it is passed to. The
// slot of an owner has to match the family of its bits, or its sections are tested against the
// wrong mask word.
struct FakeSet
{
    CFakeOwner rules{SECMASK_RULES, {{tag::BLDG, RULESEC_BLDG}, {tag::TECH, RULESEC_TECH}}};
    CFakeOwner map{SECMASK_MAP, {{tag::WMAP, MAPSEC_WMAP}, {tag::TILE, MAPSEC_TILE}}};
    CFakeOwner scen{SECMASK_SCENARIO, {{tag::GAME, SCENSEC_GAME}}};
    SectionOwners Owners() { return {&rules, &map, &scen}; }
};

// The sixteen numbers all differ, so a record that lands in the wrong section or field shows up in
// a comparison.
void Fill(FakeSet& s)
{
    s.rules.m_data[tag::BLDG] = {{1, 2}, {3, 4}};
    s.rules.m_data[tag::TECH] = {{5, 6}};
    s.map.m_data[tag::WMAP] = {{7, 8}};
    s.map.m_data[tag::TILE] = {{9, 10}, {11, 12}, {13, 14}};
    s.scen.m_data[tag::GAME] = {{15, 16}};
}

// Builds a section from raw record bodies, so a test can write tags that no owner claims and
// records of any length, even 0. The array type admits a tag of four letters and its NUL.
void PutSection(CByteStream& f, const char (&t)[5], std::vector<std::vector<std::uint8_t>> bodies)
{
    WriteSectionHeader(f, MakeTag(t), static_cast<std::int32_t>(bodies.size()));
    for (auto& b : bodies)
    {
        f.WriteU32(static_cast<std::uint32_t>(b.size()));
        f.Write(b.data(), b.size());
    }
}
} // namespace

TEST(Record, ReaderTakesOnlyWholeFieldsAndSkipsTheRest)
{
    // Length 6: the first i32 is read, the second (only 2 bytes left) keeps its default,
    // and the next record starts right after the 6 bytes.
    CByteStream f(std::vector<std::uint8_t>{6, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0xFF, 0xFF, //
                                            4, 0, 0, 0, 77, 0, 0, 0});
    std::int32_t a = 0, b = -5;
    {
        CRecordReader r(f);
        EXPECT_TRUE(r.Read(a));
        EXPECT_FALSE(r.Read(b));
        // The failed read consumed nothing: both leftover bytes still count.
        EXPECT_EQ(r.Remaining(), 2u);
    }
    EXPECT_EQ(a, 0x11223344);
    EXPECT_EQ(b, -5);
    // 4 bytes of length and 6 of body, of which the fields took 4; the destructor skipped the
    // other 2.
    EXPECT_EQ(f.Tell(), 10u);
    std::int32_t c = 0;
    {
        CRecordReader r(f);
        r.Read(c);
    }
    EXPECT_EQ(c, 77);
}

TEST(Record, LengthPastTheEndIsCutAndCountsAreBounded)
{
    CByteStream f;
    f.WriteU32(1000000);
    f.WriteU32(5);
    f.Seek(0);
    CRecordReader r(f);
    // The declared length is reported as stored, while Remaining is cut to the 4 bytes the stream
    // still has.
    EXPECT_EQ(r.DeclaredLength(), 1000000u);
    EXPECT_EQ(r.Remaining(), 4u);
    EXPECT_TRUE(r.Fits(1, 4));
    EXPECT_FALSE(r.Fits(2, 4));
    EXPECT_FALSE(r.Fits(-1, 1));
    // This product needs more than 64 bits. Wrapped, it would be -1048576, which a signed
    // comparison with the bytes left would accept, so a plain multiplication is not enough here.
    EXPECT_FALSE(r.Fits(0x7FFFFFFFFFFFLL, 0x100000));

    CByteStream s;
    WriteSectionHeader(s, tag::BLDG, 0x7FFFFFFF);
    s.WriteU32(0);
    s.Seek(0);
    std::uint32_t t;
    std::int32_t n;
    ASSERT_TRUE(ReadSectionHeader(s, t, n));
    // A record takes at least the 4 bytes of its own length, so 4 bytes after the header bound the
    // count to 4 / 4 = 1.
    EXPECT_EQ(n, 1); // what 4 bytes left can hold
    s.Seek(0);
    // Bytes 4 to 7 hold the count, low byte first. FF FF FF 7F becomes FF FF FF FF, which is -1.
    s.MutableData()[4] = 0xFF, s.MutableData()[7] = 0xFF; // negative count
    ASSERT_TRUE(ReadSectionHeader(s, t, n));
    EXPECT_EQ(n, 0);
}

TEST(Record, WriterBackPatchesAndTextsRoundTripRaw)
{
    FixedText<8> name;
    name.raw = {'a', 'b', 0, 'x', 'y', 0, 0, 'z'}; // bytes after the NUL are kept
    CByteStream f;
    {
        CRecordWriter w(f);
        w.Write(std::int16_t(-2));
        w.WriteText(name);
    }
    // 4 bytes of length, 2 of the integer and 8 of the text. The stored length does not count
    // itself, hence the 10 below.
    ASSERT_EQ(f.Size(), 14u);
    f.Seek(0);
    std::uint32_t len;
    f.ReadU32(len);
    EXPECT_EQ(len, 10u);
    f.Seek(0);
    std::int16_t v = 0;
    FixedText<8> back;
    {
        CRecordReader r(f);
        r.Read(v);
        r.ReadText(back);
    }
    EXPECT_EQ(v, -2);
    EXPECT_EQ(back, name);
    EXPECT_EQ(back.Text(), "ab");
    FixedText<4> full;
    full.raw = {'a', 'b', 'c', 'd'}; // no terminator in the field
    EXPECT_EQ(full.Text(), "abc");
    // SetText cuts to one byte less than the field, leaving room for the NUL.
    full.SetText("longer text");
    EXPECT_EQ(full.Text(), "lon");
}

// The record is four integers (bytes 0 to 15), a description of 640 bytes up to 656 and a title of
// 64 up to 720. A text is taken whole or not at all, which the lengths 655 and 656 show from both
// sides; length 800 has 80 bytes to skip.
TEST(VersionRecord, ReadsWhatTheLengthHolds)
{
    struct Case
    {
        std::uint32_t length;
        std::int32_t a, b, major, minor;
        const char* description;
        const char* title;
    } cases[] = {
        {0, 0, 0, 12, 6, "", ""},     {4, 1, 0, 12, 6, "", ""},       {8, 1, 2, 12, 6, "", ""},
        {16, 1, 2, 3, 4, "", ""},     {655, 1, 2, 3, 4, "", "DDD"}, // no room for the description: the title
                                                                    // takes its bytes
        {656, 1, 2, 3, 4, "DDD", ""}, {720, 1, 2, 3, 4, "DDD", "TT"}, {800, 1, 2, 3, 4, "DDD", "TT"},
    };
    for (const Case& c : cases)
    {
        CByteStream f;
        f.WriteU32(c.length);
        std::vector<std::uint8_t> body(c.length, 0);
        std::int32_t fields[4] = {1, 2, 3, 4};
        for (std::uint32_t i = 0; i < 16 && i < c.length; ++i)
            body[i] = reinterpret_cast<std::uint8_t*>(fields)[i];
        for (std::uint32_t i = 16; i < c.length && i < 16 + 3; ++i)
            body[i] = 'D';
        for (std::uint32_t i = 656; i < c.length && i < 656 + 2; ++i)
            body[i] = 'T';
        f.Write(body.data(), body.size());
        f.WriteU32(0xABCDEF); // what follows the record
        f.Seek(0);
        CVersionRecord v;
        v.Read(f);
        EXPECT_EQ(v.m_nReservedA, c.a) << c.length;
        EXPECT_EQ(v.m_nReservedB, c.b) << c.length;
        EXPECT_EQ(v.m_nMajor, c.major) << c.length;
        EXPECT_EQ(v.m_nMinor, c.minor) << c.length;
        EXPECT_EQ(v.m_szDescription.Text(), c.description) << c.length;
        EXPECT_EQ(v.m_szTitle.Text(), c.title) << c.length;
        // Reading the word behind the record proves that the stream stops at the declared length,
        // not at the end of the last field taken.
        std::uint32_t next = 0;
        EXPECT_TRUE(f.ReadU32(next));
        EXPECT_EQ(next, 0xABCDEFu) << c.length;
    }
}

// The version is an integer, 100 * major + minor, so 11.19 is 1119 and lies just below 1120.
// Layout branches depend on this exact comparison at the boundary.
TEST(VersionRecord, FileVersionIsExactDecimal)
{
    CVersionRecord v;
    v.m_nMajor = 11;
    v.m_nMinor = 19;
    EXPECT_LT(v.FileVersion(), FileVersion(11, 20));
    v.m_nMinor = 20;
    EXPECT_FALSE(v.FileVersion() < FileVersion(11, 20));
    v.m_nMajor = 3;
    v.m_nMinor = 99;
    EXPECT_LT(v.FileVersion(), FileVersion(4, 0));
}

TEST(FlavorTable, DefaultsSizesAndVersions)
{
    CFlavorTable t;
    CByteStream f;
    t.Write(f);
    // The version and the count take 8 bytes, as the empty table below shows, so the default
    // entries fill the other 2044.
    EXPECT_EQ(f.Size(), 2052u);
    // Names are held in the code page, as a file holds them.
    EXPECT_EQ(t.GetName(2), sys::Utf8ToCodePage("风格3"));
    EXPECT_NE(t.GetName(2), "风格3");
    EXPECT_FALSE(t.IsNameUnique(sys::Utf8ToCodePage("风格3")));
    EXPECT_TRUE(t.IsNameUnique(sys::Utf8ToCodePage("风格8")));
    EXPECT_EQ(t.GetAffinity(1, 1), 100);
    EXPECT_EQ(t.GetAffinity(1, 2), 50);

    // count 3, 3 relations each
    CFlavorTable small;
    small.m_nCount = 3;
    // Assigning a new stream inside the argument drops the 2052 bytes of the first table;
    // otherwise the read below would start with those.
    small.Write(f = CByteStream());
    f.Seek(0);
    CFlavorTable back;
    ASSERT_TRUE(back.Read(f));
    EXPECT_EQ(back.m_nCount, 3);
    EXPECT_EQ(back.m_entries.size(), 3u);

    CByteStream empty;
    empty.WriteU32(1);
    empty.WriteU32(0);
    empty.Seek(0);
    // The table still holds three entries from the read before, so this also shows that a count of
    // 0 replaces them.
    ASSERT_TRUE(back.Read(empty));
    EXPECT_EQ(back.m_nCount, 0);
    CByteStream out;
    back.Write(out);
    EXPECT_EQ(out.Size(), 8u);

    CByteStream v2;
    v2.WriteU32(2);
    v2.Seek(0);
    EXPECT_FALSE(back.Read(v2));

    CByteStream huge; // a count that the file cannot hold
    huge.WriteU32(1);
    huge.WriteU32(0x7FFFFFFF);
    huge.Seek(0);
    // With no bytes for even one entry the count is cut to 0 and the read succeeds, unlike a wrong
    // version, which makes it fail.
    EXPECT_TRUE(back.Read(huge));
    EXPECT_EQ(back.m_nCount, 0);
}

TEST(ScenarioFile, SavedFileReopensEqualAndOwnersKeepTheirOrder)
{
    FakeSet a;
    Fill(a);
    CVersionRecord ver;
    ver.m_nMajor = 3;
    ver.m_szTitle.SetText("标题");
    CByteStream f;
    WriteScenarioFile(f, SectionMask(), a.Owners(), ver);
    // Writing stamps the current version into the caller's record: the 3 set above has become 12,
    // with minor 6. The title is kept, and the comparison of ver2 below relies on both.
    EXPECT_EQ(ver.FileVersion(), 1206);
    f.Seek(0);
    std::uint32_t magic;
    f.ReadU32(magic);
    EXPECT_EQ(magic, tag::MAGIC_QRBK);

    FakeSet b;
    CVersionRecord ver2;
    f.Seek(0);
    EXPECT_EQ(ReadScenarioFile(f, SectionMask(), b.Owners(), ver2), SectionLoadResult::Ok);
    EXPECT_EQ(b.rules.m_data, a.rules.m_data);
    EXPECT_EQ(b.map.m_data, a.map.m_data);
    EXPECT_EQ(b.scen.m_data, a.scen.m_data);
    EXPECT_EQ(ver2, ver);
    EXPECT_EQ(b.rules.m_loaded, RULESEC_BLDG | RULESEC_TECH);

    // A narrowed mask writes and reads only what it selects.
    SectionMask m;
    m.Rules() = 0;
    m.Map() = MAPSEC_TILE;
    CByteStream g;
    WriteScenarioFile(g, m, a.Owners(), ver);
    FakeSet c;
    g.Seek(0);
    // The read uses the full mask, so whatever is absent here was left out by the writer.
    EXPECT_EQ(ReadScenarioFile(g, SectionMask(), c.Owners(), ver2), SectionLoadResult::Ok);
    EXPECT_TRUE(c.rules.m_data.empty());
    EXPECT_EQ(c.map.m_loaded, MAPSEC_TILE);
    EXPECT_EQ(c.scen.m_loaded, SCENSEC_GAME);
}

TEST(ScenarioFile, UnknownSectionsAreSkippedAndVersionRulesHold)
{
    auto body = [](std::int32_t a, std::int32_t b)
    {
        std::vector<std::uint8_t> v(8);
        std::memcpy(v.data(), &a, 4);
        std::memcpy(v.data() + 4, &b, 4);
        return v;
    };
    CVersionRecord oldVer;
    oldVer.m_nMajor = 3;
    oldVer.m_nMinor = 50;

    CByteStream f;
    f.WriteU32(tag::MAGIC_QRB);
    WriteSectionHeader(f, tag::VERS, 1);
    oldVer.Write(f);
    // The second record of this unclaimed section has length 0, so skipping must step over a
    // record that is nothing but its length.
    PutSection(f, "XXXX", {body(0, 0), {}});
    PutSection(f, "BLDG", {body(1, 2)});
    // CULT of a file below 4.0 has 8 extra bytes between tag and count.
    f.WriteU32(tag::CULT);
    // Taken as an ordinary header, 0xDEAD would be the count and 0xBEEF the first record's length.
    // The skip would then run to the end of the file and GAME would be lost.
    f.WriteU32(0xDEAD);
    f.WriteU32(0xBEEF);
    f.WriteI32(1);
    f.WriteU32(4);
    f.WriteU32(9);
    CFlavorTable flav;
    // FLAV has no record lengths, just its own version, count and entries, so it must be parsed to
    // reach the section behind it.
    f.WriteU32(tag::FLAV);
    flav.Write(f);
    PutSection(f, "GAME", {body(3, 4)});

    FakeSet s;
    CVersionRecord v;
    f.Seek(0);
    EXPECT_EQ(ReadScenarioFile(f, SectionMask(), s.Owners(), v), SectionLoadResult::Ok);
    EXPECT_EQ(v.m_nMajor, 3);
    EXPECT_EQ((s.rules.m_data[tag::BLDG]), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ((s.scen.m_data[tag::GAME]), (std::vector<std::pair<int, int>>{{3, 4}}));

    // Versions outside 2..12 end the load; sections before stay.
    for (std::int32_t major : {1, 13, -1})
    {
        CByteStream g;
        g.WriteU32(tag::MAGIC_QRBK);
        // One section before VERS and one after it show where the load stops: BLDG stays loaded,
        // GAME is never reached.
        PutSection(g, "BLDG", {body(5, 6)});
        CVersionRecord bad;
        bad.m_nMajor = major;
        WriteSectionHeader(g, tag::VERS, 1);
        bad.Write(g);
        PutSection(g, "GAME", {body(7, 8)});
        FakeSet t;
        g.Seek(0);
        EXPECT_EQ(ReadScenarioFile(g, SectionMask(), t.Owners(), v), SectionLoadResult::BadVersion) << major;
        EXPECT_EQ(t.rules.m_loaded, RULESEC_BLDG);
        EXPECT_EQ(t.scen.m_loaded, 0u);
    }

    // A flavor table of another version cannot be got past.
    CByteStream h;
    h.WriteU32(tag::MAGIC_QRBK);
    h.WriteU32(tag::FLAV);
    h.WriteU32(2);
    PutSection(h, "GAME", {body(1, 1)});
    FakeSet u;
    h.Seek(0);
    EXPECT_EQ(ReadScenarioFile(h, SectionMask(), u.Owners(), v), SectionLoadResult::Unreadable);

    CByteStream notQrb(std::vector<std::uint8_t>{'P', 'K', 3, 4, 0, 0});
    EXPECT_EQ(ReadScenarioFile(notQrb, SectionMask(), u.Owners(), v), SectionLoadResult::BadMagic);
}

TEST(ScenarioFile, MalformedInputNeverHangsOrReadsOutside)
{
    FakeSet a;
    Fill(a);
    CVersionRecord ver;
    CByteStream f;
    WriteScenarioFile(f, SectionMask(), a.Owners(), ver);
    const std::vector<std::uint8_t> good = f.Data();

    // Returns how many sections the owners took up, since an entry in m_data appears when a
    // section is claimed. Most calls below ignore the number: the check is that the load returns
    // at all without touching foreign memory.
    auto load = [](std::vector<std::uint8_t> bytes)
    {
        FakeSet s;
        CVersionRecord v;
        CByteStream g(std::move(bytes));
        ReadScenarioFile(g, SectionMask(), s.Owners(), v);
        return s.rules.m_data.size() + s.map.m_data.size() + s.scen.m_data.size();
    };
    // Each prefix of the file is loaded, from no bytes at all up to the complete file.
    for (std::size_t n = 0; n <= good.size(); ++n)
        load(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
    for (std::size_t i = 0; i < good.size(); ++i)
        for (std::uint8_t x : {0x01, 0x80, 0xFF})
        {
            // The three masks flip the lowest bit, the top bit or the whole byte. In turn they hit
            // tags, counts, lengths and data, and a flipped top bit in a count's last byte makes
            // it negative.
            auto bad = good;
            bad[i] ^= x;
            load(bad);
        }
    // Huge and negative counts and lengths in an unclaimed section end at the end of the file.
    for (std::uint32_t v : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
    {
        CByteStream g;
        g.WriteU32(tag::MAGIC_QRBK);
        g.WriteU32(MakeTag("ZZZZ"));
        g.WriteU32(v);
        g.WriteU32(v);
        g.WriteU32(v);
        load(g.Data());
    }
    // Two sections of rules, two of map and one of scenario, as Fill made them.
    EXPECT_EQ(load(good), 5u); // and a good file still loads
}
