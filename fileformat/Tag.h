#pragma once
// Section tags: four ASCII letters in a 32-bit value, first letter in the lowest byte.
#include <cstdint>
#include <string>

constexpr std::uint32_t MakeTag(const char (&s)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

// "BLDG" for MakeTag("BLDG"); bytes that are not printable ASCII come out as '?'.
std::string TagToString(std::uint32_t tag);

namespace tag
{
// Rules sections.
constexpr std::uint32_t BLDG = MakeTag("BLDG");
constexpr std::uint32_t CTZN = MakeTag("CTZN");
constexpr std::uint32_t CULT = MakeTag("CULT");
constexpr std::uint32_t DIFF = MakeTag("DIFF");
constexpr std::uint32_t ERAS = MakeTag("ERAS");
constexpr std::uint32_t ESPN = MakeTag("ESPN");
constexpr std::uint32_t EXPR = MakeTag("EXPR");
constexpr std::uint32_t FLAV = MakeTag("FLAV");
constexpr std::uint32_t GOOD = MakeTag("GOOD");
constexpr std::uint32_t GOVT = MakeTag("GOVT");
constexpr std::uint32_t PRTO = MakeTag("PRTO");
constexpr std::uint32_t RACE = MakeTag("RACE");
constexpr std::uint32_t RULE = MakeTag("RULE");
constexpr std::uint32_t TECH = MakeTag("TECH");
constexpr std::uint32_t TFRM = MakeTag("TFRM");
constexpr std::uint32_t TERR = MakeTag("TERR");
constexpr std::uint32_t WSIZ = MakeTag("WSIZ");
// Map sections.
constexpr std::uint32_t WCHR = MakeTag("WCHR");
constexpr std::uint32_t WMAP = MakeTag("WMAP");
constexpr std::uint32_t TILE = MakeTag("TILE");
constexpr std::uint32_t CONT = MakeTag("CONT");
constexpr std::uint32_t SLOC = MakeTag("SLOC");
constexpr std::uint32_t CITY = MakeTag("CITY");
constexpr std::uint32_t UNIT = MakeTag("UNIT");
constexpr std::uint32_t CLNY = MakeTag("CLNY");
// Scenario sections.
constexpr std::uint32_t GAME = MakeTag("GAME");
constexpr std::uint32_t LEAD = MakeTag("LEAD");
// Version record.
constexpr std::uint32_t VERS = MakeTag("VER#");
// Pseudo tags of the data requests and the sheet protocol.
constexpr std::uint32_t NUL_ = MakeTag("NULL");
constexpr std::uint32_t QRB_ = MakeTag("QRB ");
constexpr std::uint32_t LOCK = MakeTag("LOCK");
constexpr std::uint32_t PLAG = MakeTag("PLAG");
constexpr std::uint32_t VPTS = MakeTag("VPTS");
constexpr std::uint32_t TIMP = MakeTag("TIMP");
// File magics.
constexpr std::uint32_t MAGIC_QRB = MakeTag("QRB ");
constexpr std::uint32_t MAGIC_QRBK = MakeTag("QRBK");
} // namespace tag
