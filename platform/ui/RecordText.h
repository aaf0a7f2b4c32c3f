#pragma once
// Text as the records hold it: bytes in the game's code page (see CodePage.h). The window layer
// speaks UTF-8 std::string; a record text converts to it only on request, and back only when
// the code page holds every character, so that the two never mix unnoticed.
#include <string>
#include <string_view>

class CRecordText
{
public:
    CRecordText() = default;
    static CRecordText FromBytes(std::string bytes)
    {
        CRecordText t;
        t.m_bytes = std::move(bytes);
        return t;
    }
    // FALSE (and out unchanged) when the code page cannot hold some character of utf8.
    static bool FromUiText(std::string_view utf8, CRecordText& out);

    const std::string& Bytes() const { return m_bytes; }
    std::string ToUiText() const;
    bool empty() const { return m_bytes.empty(); }
    std::size_t size() const { return m_bytes.size(); }

    friend bool operator==(const CRecordText&, const CRecordText&) = default;

private:
    std::string m_bytes;
};

namespace vorn
{
// TRUE when the current code page holds every character of utf8 (so that it survives a save).
bool CodePageHolds(std::string_view utf8);
// The characters of utf8 that the code page cannot hold, each once, in their order.
std::string CharsCodePageLacks(std::string_view utf8);
} // namespace vorn
