#pragma once
// Hand-made section bytes and a fake document for the rules sheet tests.
#include "ByteStream.h"
#include "ItemSink.h"
#include "PropSheetRules.h"
#include "RulesDocument.h"
#include "Tag.h"
#include "VersionRecord.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rules_test
{
// Little-endian bytes of a section: tag, count, then each record as length and body.
class SectionBytes
{
public:
    SectionBytes(std::uint32_t tagValue, std::int32_t count)
    {
        U32(tagValue).U32(static_cast<std::uint32_t>(count));
    }
    SectionBytes& U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    SectionBytes& Text(const std::string& s, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            bytes.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
        return *this;
    }
    // An experience level: 32-byte name, hit points base, retreat chance.
    SectionBytes& Level(const std::string& name, std::int32_t hp, std::int32_t retreat)
    {
        U32(40);
        return Text(name, 32).U32(static_cast<std::uint32_t>(hp)).U32(static_cast<std::uint32_t>(retreat));
    }
    // Records as their own class writes them.
    template <class Record> SectionBytes& Records(std::vector<Record> records)
    {
        CByteStream out;
        for (Record& r : records)
            r.Write(out);
        bytes.insert(bytes.end(), out.Data().begin(), out.Data().end());
        return *this;
    }
    // A record of n opaque bytes.
    SectionBytes& Opaque(std::uint32_t n, std::uint8_t fill)
    {
        U32(n);
        bytes.insert(bytes.end(), n, fill);
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

inline std::vector<std::uint8_t> Join(const std::vector<SectionBytes>& parts)
{
    std::vector<std::uint8_t> out;
    for (const SectionBytes& p : parts)
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

inline CVersionRecord Version(std::int32_t major, std::int32_t minor)
{
    CVersionRecord v;
    v.m_nMajor = major;
    v.m_nMinor = minor;
    return v;
}

// The sections of the given rules bits as the sheet writes them.
inline std::vector<std::uint8_t> Written(CPropSheetRules& sheet, std::uint32_t bits)
{
    CByteStream out;
    SectionMask m = SectionMask::None();
    m.Rules() = bits;
    sheet.WriteSections(out, m);
    return out.Data();
}

// Records every item a fill adds.
struct RecordedItems : IItemSink
{
    int AddItem(const std::string& text, std::intptr_t data) override
    {
        items.emplace_back(text, data);
        return static_cast<int>(items.size()) - 1;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(item.first);
        return texts;
    }
    std::vector<std::intptr_t> Datas() const
    {
        std::vector<std::intptr_t> datas;
        for (const auto& item : items)
            datas.push_back(item.second);
        return datas;
    }
    std::vector<std::pair<std::string, std::intptr_t>> items;
};

// Records every call the sheet makes of its document.
class FakeRulesDocument : public IRulesDocument
{
public:
    struct Asked
    {
        UINT code;
        std::uint32_t tag;
        std::int32_t index;
        std::intptr_t data;
        int asker;
    };
    int DataRequest(UINT code, CDataRequest* request, int asker) override
    {
        asked.push_back({code, request->GetTag(), request->GetIndex(), request->GetData(), asker});
        return 0;
    }
    void SetRulesModified() override { ++modified; }
    std::string ResolveArtPath(const std::string& relativePath) override { return "/art/" + relativePath; }
    void UpdateAllViews(int hint) override { hints.push_back(hint); }
    void CommitRulesSnapshot() override { ++commits; }
    void DiscardRulesSnapshot() override { ++discards; }

    std::vector<Asked> asked;
    std::vector<int> hints;
    int modified = 0;
    int commits = 0;
    int discards = 0;
};
} // namespace rules_test
