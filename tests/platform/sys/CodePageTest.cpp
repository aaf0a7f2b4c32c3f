#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Restores the default code page after each test.
class CodePageTest : public ::testing::Test
{
protected:
    void TearDown() override { sys::SetCodePage(936); }
};

// "中文剧情" in GBK.
const std::string kGbk = "\xD6\xD0\xCE\xC4\xBE\xE7\xC7\xE9";
const std::string kUtf8 = "中文剧情";

TEST_F(CodePageTest, RoundTrips)
{
    EXPECT_EQ(sys::GetCodePage(), 936);
    struct Case
    {
        int cp;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {936, kGbk, kUtf8},
        {936, "Art\\" + kGbk + ".pcx", "Art\\" + kUtf8 + ".pcx"},
        {936, "", ""},
        {1252, "Caf\xE9 \x80", "Café €"},
        {950, "\xA4\xA4\xA4\xE5", "中文"},
        {932, "a\\b~", "a\\b~"}, // the Windows table keeps backslash and tilde
        {932, "\x93\xFA\x96\x7B", "日本"},
        {1251, "\xCC\xE8\xF0", "Мир"},
    };
    for (const Case& c : cases)
    {
        sys::SetCodePage(c.cp);
        EXPECT_EQ(sys::CodePageToUtf8(c.bytes), c.utf8) << c.cp;
        EXPECT_EQ(sys::Utf8ToCodePage(c.utf8), c.bytes) << c.cp;
    }
}

TEST_F(CodePageTest, BadInputBecomesQuestionMarks)
{
    struct Case
    {
        int cp;
        bool toUtf8;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {936, true,
         "a\xFF"
         "b",
         "a?b"},                                   // 0xFF is no GBK byte
        {936, true, "ab\xD6", "ab?"},              // cut off double-byte character
        {936, true, "\xD6\xD0\x81\x20z", "中? z"}, // bad trail byte: only the lead is lost
        {936, false,
         "x\xE2\x82"
         "y",
         "x?y"}, // cut UTF-8 sequence
        {936, false,
         "\xC0\xAF"
         "a",
         "??a"},                                 // overlong form
        {936, false, "ก€😀中", "?\x80?\xD6\xD0"}, // not in GBK, except the euro sign
        {1252, false, "中x", "?x"},
    };
    for (const Case& c : cases)
    {
        sys::SetCodePage(c.cp);
        EXPECT_EQ(c.toUtf8 ? sys::CodePageToUtf8(c.in) : sys::Utf8ToCodePage(c.in), c.out)
            << c.cp << " " << c.in;
    }
}

// A lead byte and its trail byte are one character also where the code page has no character
// for the pair, so that the text after it keeps its step.
TEST_F(CodePageTest, UnmappedPairIsOneCharacter)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"\xA2\xAB\xB0\xA1\xD6\xD0", "?啊中"}, // A2AB: valid trail, no character
        {"\xD7\xFA\xD6\xD0", "?中"},
        {"\xD7\xFAz", "?z"},
        {"\x81\x7F"
         "a",
         "?\x7F"
         "a"}, // 0x7F is no trail byte: the lead stands alone
        {"\xFF\xD6\xD0", "?中"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::CodePageToUtf8(c.in), c.out) << c.in;
}

// The user-defined ranges of 936 and 950 are the private-use characters from U+E000 on, lead
// byte by lead byte, both ways.
TEST_F(CodePageTest, UserDefinedPairsRoundTrip)
{
    struct Case
    {
        int cp;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {936, "\xAA\xA1", "\uE000"},           {936, "\xAA\xFE", "\uE05D"},
        {936, "\xAB\xA1", "\uE05E"},           {936, "\xAF\xFE", "\uE233"},
        {936, "\xF8\xA1", "\uE234"},           {936, "\xFE\xFE", "\uE4C5"},
        {936, "\xA1\x40", "\uE4C6"},           {936, "\xA1\x7E", "\uE504"},
        {936, "\xA1\x80", "\uE505"}, // 0x7F is skipped
        {936, "\xA1\xA0", "\uE525"},           {936, "\xA2\x40", "\uE526"},
        {936, "\xA7\xA0", "\uE765"},           {936, "\xAA\xA1\xB0\xA1\xD6\xD0", "\uE000啊中"},
        {950, "\xFA\x40", "\uE000"},           {950, "\xFA\x7E", "\uE03E"},
        {950, "\xFA\xA1", "\uE03F"}, // 0x7F..0xA0 are no trail bytes
        {950, "\xFE\xFE", "\uE310"},           {950, "\x8E\x40", "\uE311"},
        {950, "\xA0\xFE", "\uEEB7"},           {950, "\x81\x40", "\uEEB8"},
        {950, "\x8D\xFE", "\uF6B0"},           {950, "\xC6\xA1", "\uF6B1"}, // the range iconv maps itself
        {950, "\xFA\x40\xA4\xA4", "\uE000中"},
    };
    for (const Case& c : cases)
    {
        sys::SetCodePage(c.cp);
        EXPECT_EQ(sys::CodePageToUtf8(c.bytes), c.utf8) << c.cp << " " << c.bytes;
        EXPECT_EQ(sys::Utf8ToCodePage(c.utf8), c.bytes) << c.cp << " " << c.bytes;
    }
    // Next to the ranges: not user-defined.
    sys::SetCodePage(936);
    EXPECT_EQ(sys::Utf8ToCodePage("\uE766"), "?");
    EXPECT_EQ(sys::CodePageToUtf8("\xA2\xA1"), "ⅰ"); // a character of its own
    sys::SetCodePage(1252);
    EXPECT_EQ(sys::Utf8ToCodePage("\uE000"), "?");
}

TEST_F(CodePageTest, UneditedTextKeepsItsBytes)
{
    const std::string original = "\xA2\xAB\xD6\xD0"; // shown as "?中"
    EXPECT_EQ(sys::Utf8ToCodePageKeeping(sys::CodePageToUtf8(original), original), original);
    EXPECT_EQ(sys::Utf8ToCodePageKeeping("?中", original), original);
    EXPECT_EQ(sys::Utf8ToCodePageKeeping("x中", original), "x\xD6\xD0");
    EXPECT_EQ(sys::Utf8ToCodePageKeeping("", original), "");
}

TEST_F(CodePageTest, LeadBytesAndTruncation)
{
    struct Lead
    {
        int cp;
        unsigned char byte;
        bool lead;
    };
    const Lead leads[] = {
        {936, 0x80, false}, {936, 0x81, true},  {936, 0xFE, true}, {936, 0xFF, false},  {936, 'A', false},
        {932, 0x9F, true},  {932, 0xA0, false}, {932, 0xE0, true}, {1252, 0xD6, false},
    };
    for (const Lead& l : leads)
    {
        sys::SetCodePage(l.cp);
        EXPECT_EQ(sys::IsLeadByte(l.byte), l.lead) << l.cp << " " << int(l.byte);
    }

    sys::SetCodePage(12345); // unknown: single-byte 1252
    EXPECT_EQ(sys::GetCodePage(), 1252);
    EXPECT_EQ(sys::TruncateBytes(kGbk, 3), kGbk.substr(0, 3));

    sys::SetCodePage(936);
    // "a" + 中 + 文: a trail byte in the lead range must not start a character.
    const std::string text = "a" + kGbk.substr(0, 4);
    struct Cut
    {
        std::string in;
        std::size_t max;
        std::string out;
    };
    const Cut cuts[] = {
        {text, 0, ""},
        {text, 1, "a"},
        {text, 2, "a"},
        {text, 3, text.substr(0, 3)},
        {text, 4, text.substr(0, 3)},
        {text, 5, text},
        {text, 99, text},
        {"\xB0\xB0\xB0\xB0\xB0", 3, "\xB0\xB0"}, // trail bytes in the lead range
        {"ab\xD6", 2, "ab"},
        {"\x81\x7F\x81", 2, "\x81\x7F"}, // a lead byte without a trail stands alone
    };
    for (const Cut& c : cuts)
        EXPECT_EQ(sys::TruncateBytes(c.in, c.max), c.out) << c.max;
}

} // namespace
