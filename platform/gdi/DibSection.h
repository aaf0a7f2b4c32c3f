#pragma once
// A device-independent bitmap held in our own memory: 1, 8, 24 or 32 bits per pixel, rows
// padded to 4 bytes, top-down or bottom-up, with a colour table for 1 and 8 bits.
// 32-bit pixels are stored as the bytes blue, green, red, 0xFF (the QImage RGB32 layout).
#include "GdiTypes.h"

#include <QImage>

#include <cstddef>
#include <memory>
#include <vector>

class CDibSection
{
public:
    // Largest pixel buffer a bitmap may have.
    static constexpr std::size_t kMaxBytes = std::size_t(512) << 20;

    // A bitmap of the header's size and depth (biHeight < 0: top-down), pixels zero. colours
    // gives the colour table (min(biClrUsed or 2^bits, 256) entries read; null: all black).
    // Null when the size or depth is not supported. 1-bit bitmaps made with monochrome = true
    // have no colour table: they convert to colour through a device context's text and
    // background colours.
    static std::unique_ptr<CDibSection> Create(const BITMAPINFOHEADER& header, const RGBQUAD* colours,
                                               bool monochrome = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; } // always positive
    bool IsTopDown() const { return m_topDown; }
    int BitCount() const { return m_bits; }
    int Stride() const { return m_stride; }
    bool HasColourTable() const { return !m_table.empty(); }
    int ColourCount() const { return static_cast<int>(m_table.size()); }
    const RGBQUAD* ColourTable() const { return m_table.data(); }

    // The pixel memory as laid out (bottom-up bitmaps start with the bottom row).
    BYTE* Bits() { return m_data.data(); }
    const BYTE* Bits() const { return m_data.data(); }
    std::size_t ByteSize() const { return m_data.size(); }
    // Row y counted from the top.
    BYTE* Row(int y) { return m_data.data() + RowOffset(y); }
    const BYTE* Row(int y) const { return m_data.data() + RowOffset(y); }

    UINT GetColourTable(UINT start, UINT count, RGBQUAD* out) const;
    UINT SetColourTable(UINT start, UINT count, const RGBQUAD* in);

    // Raw pixel value: 0/1, the index, or 0x00RRGGBB for 24 and 32 bits. No bounds check.
    DWORD RawPixel(int x, int y) const;
    void SetRawPixel(int x, int y, DWORD value);
    // The colour of a pixel as 0x00RRGGBB (through the colour table; a table-less mono
    // bitmap gives black or white).
    DWORD PixelRgb(int x, int y) const;

    // 0xFFRRGGBB of every colour-table entry (256 entries, unused ones 0xFF000000).
    const DWORD* ColourLut() const;
    // The same with 0 for every entry whose colour equals key (0x00RRGGBB).
    const DWORD* KeyedLut(DWORD keyRgb) const;
    // Changes with every change of the colour table.
    unsigned TableVersion() const { return m_tableVersion; }
    // After KeyedLut: how many entries it keyed, and the first two of them.
    int KeyedCount() const { return m_keyedCount; }
    BYTE KeyedIndex(int i) const { return m_keyedIndex[i & 1]; }

    // A QImage on the pixels without copying for top-down 32-bit (RGB32) and 24-bit (BGR888)
    // bitmaps; a copy in every other case.
    QImage ImageView();

private:
    std::size_t RowOffset(int y) const
    {
        return static_cast<std::size_t>(m_topDown ? y : m_height - 1 - y) *
               static_cast<std::size_t>(m_stride);
    }
    void Invalidate() { m_lutValid = m_keyedValid = false; }

    unsigned m_tableVersion = 0;

    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    int m_stride = 0;
    bool m_topDown = true;
    std::vector<BYTE> m_data;
    std::vector<RGBQUAD> m_table;
    mutable DWORD m_lut[256] = {};
    mutable DWORD m_keyed[256] = {};
    mutable DWORD m_keyedFor = 0;
    mutable int m_keyedCount = 0;
    mutable BYTE m_keyedIndex[2] = {};
    mutable bool m_lutValid = false;
    mutable bool m_keyedValid = false;
};
