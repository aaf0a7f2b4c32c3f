/*
 * Draws blits, fills, lines and text for a device context whose surface is a selected DIB section,
 * an attached QPainter or a recording of keyed blits. Drawing calls take logical coordinates;
 * m_origin is added to reach device pixels, and the area is cut to the clip and the surface before
 * pixels are touched. Pixel loops convert colours to the target's format and combine them through
 * Rop3, with shortcuts for common depths. While recording, TransparentBlt stores blits that Replay
 * later draws with the same KeyedRow the direct path uses.
 */
#include "DC.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Columns beside a text's picture for glyphs that reach past their advance.
constexpr int kTextMargin = 2;

// x * a / 255, rounded, for bytes.
unsigned Mul255(unsigned x, unsigned a)
{
    // Adding t >> 8 before the last shift turns a division by 256 into one by 255, so full values
    // survive: 255 * 255 + 128 = 65153, plus 254 is 65407, and >> 8 gives 255.
    const unsigned t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// The ternary raster operation: bit k of code is the result for pattern = k & 4, source = k & 2,
// destination = k & 1, applied to every bit of the operands.
inline DWORD Rop3(unsigned code, DWORD p, DWORD s, DWORD d)
{
    // The codes listed here are shortcuts that give the same result as the loop below. The
    // inverted results fill all 32 bits, so callers mask them to the target's pixel size.
    switch (code)
    {
    case 0xCC:
        return s;
    case 0xAA:
        return d;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x33:
        return ~s;
    case 0xF0:
        return p;
    case 0x00:
        return 0;
    case 0xFF:
        return ~0u;
    default:
        break;
    }
    // Each set bit of the code adds the bit positions where the operands match its k. Code 0x66
    // has bits 1, 2, 5 and 6 set: the cases where source and destination differ, whatever the
    // pattern, which is an exclusive or.
    DWORD r = 0;
    for (unsigned k = 0; k < 8; ++k)
    {
        if ((code >> k) & 1)
            r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    }
    return r;
}

// Tells whether the result depends on the source, by comparing the code bits for source 0 with
// those for source 1, two places higher. For 0xF0, (0x3C ^ 0xF0) & 0x33 is 0, so no source is
// needed; for 0xCC, (0x33 ^ 0xCC) & 0x33 is 0x33.
inline bool UsesSource(unsigned code)
{
    return (((code >> 2) ^ code) & 0x33) != 0;
}

// The bits of a raw pixel that carry colour. Both 24 and 32 bits give 0xFFFFFF, so the top byte of
// a 32-bit pixel never comes out of a raster operation.
inline DWORD FormatMask(int bits)
{
    return bits == 1 ? 1u : bits == 8 ? 0xFFu : 0xFFFFFFu;
}

// Bounds intersected with the clip rectangle, in device coordinates.
CRect EffectiveClip(const CRect& bounds, bool clipSet, const CRect& clip)
{
    // Without a clip the bounds alone apply. With one, the intersection keeps a clip that reaches
    // past the surface from letting pixel loops leave it.
    if (!clipSet)
        return bounds;
    CRect out;
    out.IntersectRect(bounds, clip);
    return out;
}

CRect EffectiveClip(const CDibSection& dib, bool clipSet, const CRect& clip)
{
    return EffectiveClip(CRect(0, 0, dib.Width(), dib.Height()), clipSet, clip);
}

// Needs a target with a colour table; the result is an index into it, not a colour.
DWORD NearestInTable(const CDibSection& dib, DWORD rgb)
{
    return NearestRgbIndex(dib.ColourTable(), static_cast<UINT>(dib.ColourCount()), rgb);
}

// A colour (0xRRGGBB) as a pixel value of target.
DWORD RgbToTarget(const CDibSection& target, DWORD rgb)
{
    // For 1 bit the three channels are added and compared with half of their range: 0x808080 sums
    // to 384 and becomes 1, 0x7F7F7F sums to 381 and becomes 0.
    switch (target.BitCount())
    {
    case 1:
        return (((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) >= 384 ? 1u : 0u;
    case 8:
        return NearestInTable(target, rgb);
    default:
        return rgb & 0xFFFFFF;
    }
}

// The source pixel raw value as a pixel value of the target (the rules in DC.h).
DWORD SourceToTarget(const CDibSection& s, const CDC& sdc, DWORD raw, const CDibSection& t, const CDC& tdc)
{
    // The order of these tests matters. Two monochrome bitmaps exchange bits unchanged, before the
    // context colours could come into play.
    if (s.BitCount() == 1 && t.BitCount() == 1)
        return raw;
    // A monochrome source without a table takes its colours from the target's context, not from
    // its own: text colour for 0, background colour for 1.
    if (s.BitCount() == 1 && !s.HasColourTable())
        return RgbToTarget(t, ColorrefToRgb(raw ? tdc.GetBkColor() : tdc.GetTextColor()));
    // Indices are copied as they are, even when the two tables differ; no nearest colour is
    // searched.
    if (s.BitCount() == 8 && t.BitCount() == 8)
        return raw;
    const DWORD rgb = s.BitCount() <= 8 ? QuadToRgb(s.ColourTable()[raw]) : raw;
    // Towards 1 bit the source context's background colour decides: a pixel of exactly that colour
    // becomes 1 and any other 0. This is how a mask is made from a colour bitmap.
    if (t.BitCount() == 1)
        return rgb == ColorrefToRgb(sdc.GetBkColor()) ? 1u : 0u;
    return RgbToTarget(t, rgb);
}

// Source position of target offset i of n for a source span of m (pixel centres).
inline int CentreSample(int i, int n, int m)
{
    // Needs n > 0; for i in 0 .. n - 1 the result stays within 0 .. m - 1. Shrinking 4 pixels to 2
    // takes (1 * 4) / 4 = 1 and (3 * 4) / 4 = 3. With n equal to m it returns i. The 64-bit
    // product keeps large sizes from overflowing.
    return static_cast<int>((2LL * i + 1) * m / (2LL * n));
}

// The source pixels [lo, hi) that destination pixel j takes when n pixels show srcN: its
// centre sample, or with averaging every source pixel it covers.
void SampleSpan(int j, int n, int srcN, bool average, int& lo, int& hi)
{
    lo = CentreSample(j, n, srcN);
    hi = lo + 1;
    if (!average)
        return;
    // The end of one span is the start of the next, so no source pixel is skipped or counted twice
    // when shrinking: 5 pixels shown by 2 give [0, 2) and [2, 5).
    const int a = static_cast<int>(static_cast<long long>(j) * srcN / n);
    const int b = static_cast<int>((static_cast<long long>(j) + 1) * srcN / n);
    // When enlarging, a span can be empty, as for j = 0 with 2 pixels shown by 4, where a and b
    // are both 0. The centre sample set above then stays.
    if (b > a)
        lo = a, hi = b;
}
// Copies the n pixels of in whose entries keyed leaves (non-zero) into out. count and k0, k1 are
// the number of keyed entries and the first two of them: with at most two, sixteen pixels at a
// time are tested, so that transparent stretches cost almost nothing.
void KeyedRow(const BYTE* in, DWORD* out, int n, const DWORD* keyed, int count, BYTE k0, BYTE k1)
{
    int i = 0;
    // No entry is keyed out, so each pixel is written without a test.
    if (count == 0)
    {
        for (; i < n; ++i)
            out[i] = keyed[in[i]];
        return;
    }
#if defined(__SSE2__)
    // This path copies table entries without checking them for zero, so count, k0 and k1 must
    // describe exactly the zero entries of keyed. A third one would be written as a pixel of value
    // 0.
    if (count <= 2)
    {
        const __m128i a = _mm_set1_epi8(static_cast<char>(k0));
        // With one keyed entry k1 has no meaning, so k0 is compared twice.
        const __m128i b = _mm_set1_epi8(static_cast<char>(count == 2 ? k1 : k0));
        for (; i + 16 <= n; i += 16)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            // One bit for each of the sixteen pixels, set where the pixel is transparent; bit 0
            // belongs to the first pixel.
            const unsigned clear = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b))));
            if (clear == 0xFFFF)
                continue;
            const BYTE* p = in + i;
            DWORD* q = out + i;
            if (clear == 0)
            {
                for (int j = 0; j < 16; ++j)
                    q[j] = keyed[p[j]];
                continue;
            }
            // Visits only the opaque pixels: the lowest set bit gives the position and opaque &
            // (opaque - 1) removes it. For 0b0110 that is pixel 1, then pixel 2.
            for (unsigned opaque = ~clear & 0xFFFFu; opaque; opaque &= opaque - 1)
            {
                const int j = __builtin_ctz(opaque);
                q[j] = keyed[p[j]];
            }
        }
    }
#endif
    // Takes the up to 15 pixels left over by the blocks of sixteen, and the whole row when more
    // than two entries are keyed or SSE2 is not there.
    for (; i < n; ++i)
    {
        const DWORD v = keyed[in[i]];
        if (v)
            out[i] = v;
    }
}

// Division of sums of at most 2^24 - 1 by a divisor below 2^16, rounded, by one multiply.
struct RoundedDivisor
{
    // The factor is 2^40 / d rounded up, and half is added to the sum so that the final shift
    // rounds to nearest. For d = 3 a sum of 5 gives (5 + 1) / 3 = 2. A divisor of 0 is not
    // allowed.
    explicit RoundedDivisor(unsigned d) : half(d / 2), magic(((std::uint64_t(1) << 40) + d - 1) / d) {}
    unsigned operator()(unsigned sum) const { return static_cast<unsigned>(((sum + half) * magic) >> 40); }
    unsigned half;
    std::uint64_t magic;
};

// One target row of a HALFTONE stretch of 32-bit pixels: the source rows y0 .. y1 - 1 summed
// per byte over the columns lo .. hi - 1 into sums, then the column span of each target pixel.
template <class Sum>
void AverageRow(std::vector<Sum>& sums, const CDibSection& s, int y0, int y1, int lo, int hi, const int* x0,
                const int* x1, int n, DWORD* out)
{
    // Four sums per source column, kept relative to lo. When no column falls inside the source, lo
    // is greater than hi and nothing is summed.
    const int m = std::max(0, hi - lo) * 4;
    sums.assign(static_cast<std::size_t>(m), 0);
    Sum* acc = sums.data();
    for (int sy = y0; sy < y1; ++sy)
    {
        // Rows are added one after the other over the whole column range, so memory is read in
        // order. Sum must hold 255 times the number of rows.
        const BYTE* in = s.Row(sy) + static_cast<std::size_t>(lo) * 4;
        for (int k = 0; k < m; ++k)
            acc[k] = static_cast<Sum>(acc[k] + in[k]);
    }
    // Neighbouring target pixels often cover equally many source pixels, so the divisor is built
    // again only when the count changes. Starting at 0 makes the first pixel build one.
    int lastCount = 0;
    RoundedDivisor div(1);
    for (int i = 0; i < n; ++i)
    {
        // An empty span lies outside the source; its target pixel keeps what it had.
        if (x1[i] <= x0[i])
            continue;
        // The bytes of a 32-bit pixel lie in memory as blue, green, red and a fourth one. That
        // fourth byte is summed with the others but not used.
        std::uint64_t r = 0, g = 0, b = 0;
        for (int k = x0[i] - lo; k < x1[i] - lo; ++k)
        {
            b += acc[4 * k];
            g += acc[4 * k + 1];
            r += acc[4 * k + 2];
        }
        const int count = (x1[i] - x0[i]) * (y1 - y0);
        // Below 65536 pixels a channel sums to at most 65535 * 255 = 16711425, which is under the
        // 2^24 limit of RoundedDivisor. Larger areas use plain 64-bit division with the same
        // rounding.
        if (count < 65536)
        {
            if (count != lastCount)
                div = RoundedDivisor(static_cast<unsigned>(count)), lastCount = count;
            out[i] = 0xFF000000u | div(static_cast<unsigned>(r)) << 16 | div(static_cast<unsigned>(g)) << 8 |
                     div(static_cast<unsigned>(b));
        }
        else
        {
            const std::uint64_t c = static_cast<std::uint64_t>(count);
            out[i] = 0xFF000000u | static_cast<DWORD>((r + c / 2) / c) << 16 |
                     static_cast<DWORD>((g + c / 2) / c) << 8 | static_cast<DWORD>((b + c / 2) / c);
        }
    }
}

// StretchBlt's SRCCOPY of a 32-bit source into a 32-bit target over the target pixels dev, with
// the spans of SampleSpan: the source rows of a target row are summed first, then the columns.
void StretchCopy32(CDibSection& t, const CDibSection& s, const CRect& dev, int destLeft, int destTop,
                   int width, int height, int sLeft, int sTop, int srcWidth, int srcHeight, bool average)
{
    const int n = dev.Width();
    std::vector<int> x0(static_cast<std::size_t>(n)), x1(static_cast<std::size_t>(n));
    // Starts as an empty range that each usable column widens, so AverageRow sums only the columns
    // some target pixel needs.
    int lo = s.Width(), hi = 0;
    for (int i = 0; i < n; ++i)
    {
        // Spans are counted from the blit's own left edge, not from the clipped one, so a partly
        // clipped stretch shows the same pixels as a full one. Clamping to the source afterwards
        // can leave a span empty.
        int a = 0, b = 0;
        SampleSpan(dev.left + i - destLeft, width, srcWidth, average, a, b);
        x0[i] = std::max(a + sLeft, 0);
        x1[i] = std::min(b + sLeft, s.Width());
        if (x1[i] > x0[i])
            lo = std::min(lo, x0[i]), hi = std::max(hi, x1[i]);
    }
    bool single = true; // every column span one pixel wide
    for (int i = 0; i < n; ++i)
        single = single && x1[i] - x0[i] <= 1;
    std::vector<std::uint16_t> sums16;
    std::vector<std::uint32_t> sums32;
    for (int row = dev.top; row < dev.bottom; ++row)
    {
        // Several target rows may take the same source row when enlarging; rows whose span falls
        // outside the source are left alone.
        int y0 = 0, y1 = 0;
        SampleSpan(row - destTop, height, srcHeight, average, y0, y1);
        y0 = std::max(y0 + sTop, 0);
        y1 = std::min(y1 + sTop, s.Height());
        if (y1 <= y0)
            continue;
        auto* out = reinterpret_cast<DWORD*>(t.Row(row)) + dev.left;
        // One source row and at most one column per pixel need no averaging, so the pixels are
        // copied directly. The top byte is set to 0xFF here as it is in AverageRow.
        if (single && (!average || y1 - y0 == 1))
        {
            const auto* in = reinterpret_cast<const DWORD*>(s.Row(y0));
            for (int i = 0; i < n; ++i)
                if (x1[i] > x0[i])
                    out[i] = 0xFF000000u | (in[x0[i]] & 0xFFFFFFu);
            continue;
        }
        // Up to 257 rows sum in 16 bits per channel.
        if (y1 - y0 <= 257)
            AverageRow(sums16, s, y0, y1, lo, hi, x0.data(), x1.data(), n, out);
        else
            AverageRow(sums32, s, y0, y1, lo, hi, x0.data(), x1.data(), n, out);
    }
}

// The source bitmap as an image for a painter, on its own pixels where the layout allows:
// top-down 32, 24, 8 and 1 bits. A monochrome source shows the target's text colour for 0
// and its background colour for 1.
QImage PainterSource(const CDibSection& s, const CDC& target)
{
    const auto toRgb = [](COLORREF c) { return 0xFF000000u | ColorrefToRgb(c); };
    if (s.IsTopDown() && (s.BitCount() == 8 || s.BitCount() == 1))
    {
        // This constructor does not copy the pixels, so the image may be used only while the
        // source bitmap exists. PainterBlt drops it before it returns.
        QImage image(s.Bits(), s.Width(), s.Height(), s.Stride(),
                     s.BitCount() == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono);
        QList<QRgb> table;
        if (s.BitCount() == 1 && !s.HasColourTable())
            table = {toRgb(target.GetTextColor()), toRgb(target.GetBkColor())};
        else
        {
            // The painter reads the top byte of a table entry as alpha, so it is set to opaque.
            const DWORD* lut = s.ColourLut();
            const int n = s.BitCount() == 8 ? 256 : 2;
            for (int i = 0; i < n; ++i)
                table.push_back(lut[i] | 0xFF000000u);
        }
        image.setColorTable(table);
        return image;
    }
    return const_cast<CDibSection&>(s).ImageView();
}

// Maps the raster codes for copy, and, or and exclusive or to a painter's mode. For other codes it
// returns false and leaves mode unset, so the caller must test the result first.
bool PainterMode(unsigned code, QPainter::CompositionMode& mode)
{
    switch (code)
    {
    case 0xCC:
        mode = QPainter::CompositionMode_Source;
        return true;
    case 0x88:
        mode = QPainter::RasterOp_SourceAndDestination;
        return true;
    case 0xEE:
        mode = QPainter::RasterOp_SourceOrDestination;
        return true;
    case 0x66:
        mode = QPainter::RasterOp_SourceXorDestination;
        return true;
    default:
        return false;
    }
}
} // namespace

// Makes a painter the surface of a context that is not in use yet. The painter stays the caller's
// and must live until DeleteDC, which only forgets the pointer. The area is in device coordinates
// and bounds what is drawn, even without a clip.
BOOL CDC::AttachPainter(QPainter* painter, const RECT& area)
{
    if (m_created || !painter)
        return FALSE;
    m_created = true;
    m_painter = painter;
    m_paintArea = CRect(area);
    m_clipSet = false;
    return TRUE;
}

// The clip for painter output, always held within the paint area. That matters because setClipRect
// replaces the painter's own clip instead of narrowing it.
CRect CDC::PainterClip() const
{
    if (!m_clipSet)
        return m_paintArea;
    CRect out;
    out.IntersectRect(m_clip, m_paintArea);
    return out;
}

// Draws a bitmap through the painter, scaled when the two sizes differ. Only the codes PainterMode
// knows are accepted, and sizes must be positive. An empty clip counts as success.
BOOL CDC::PainterBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                     int srcHeight, DWORD rop)
{
    QPainter::CompositionMode mode;
    if (!source || !source->m_bitmap || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0 ||
        !PainterMode((rop >> 16) & 0xFF, mode))
        return FALSE;
    const CRect clip = PainterClip();
    if (clip.IsRectEmpty())
        return TRUE;
    const QImage image = PainterSource(*source->m_bitmap, *this);
    // Clip, mode and hint are changed only between save and restore, so the painter's owner finds
    // its state as it was.
    m_painter->save();
    m_painter->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    m_painter->setCompositionMode(mode);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, m_stretchMode == HALFTONE);
    m_painter->drawImage(QRect(x + m_origin.x, y + m_origin.y, width, height), image,
                         QRect(srcX + source->m_origin.x, srcY + source->m_origin.y, srcWidth, srcHeight));
    m_painter->restore();
    return TRUE;
}

// Fills through the painter. The code is checked before the size, so an unsupported one gives
// FALSE even for an empty area, while an empty area with a supported code gives TRUE.
BOOL CDC::PainterFill(int x, int y, int width, int height, DWORD rop, COLORREF colour)
{
    const unsigned code = (rop >> 16) & 0xFF;
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    QColor fill(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    switch (code)
    {
    case 0xF0: // PATCOPY
        break;
    case 0x00: // BLACKNESS
        fill = Qt::black;
        break;
    case 0xFF: // WHITENESS
        fill = Qt::white;
        break;
    case 0x5A: // PATINVERT
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    // This mode inverts what is already there; the fill colour has no influence.
    case 0x55: // DSTINVERT
        mode = QPainter::RasterOp_NotDestination;
        break;
    default:
        return FALSE;
    }
    const CRect clip = PainterClip();
    if (width <= 0 || height <= 0 || clip.IsRectEmpty())
        return TRUE;
    m_painter->save();
    m_painter->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    m_painter->setCompositionMode(mode);
    m_painter->fillRect(QRect(x + m_origin.x, y + m_origin.y, width, height), fill);
    m_painter->restore();
    return TRUE;
}

// The argument is ignored: the context only becomes usable. Its depth follows from the bitmap
// selected later, and a second call without DeleteDC fails.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    if (m_created)
        return FALSE;
    m_created = true;
    return TRUE;
}

// Forgets the surface and the selected objects without deleting any of them, since the context
// does not own them. Colours, modes and the viewport origin keep their values for a later use of
// the same object.
BOOL CDC::DeleteDC()
{
    if (!m_created)
        return FALSE;
    m_bitmap = nullptr;
    m_bitmapObject = nullptr;
    m_textView = QImage();
    m_pen = nullptr;
    m_brush = nullptr;
    m_font = nullptr;
    m_palette = nullptr;
    m_clipSet = false;
    m_created = false;
    m_painter = nullptr;
    return TRUE;
}

// Selects a bitmap and returns the CBitmap selected before, which is null if that one came in
// through SelectBitmap.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* old = m_bitmapObject;
    m_bitmapObject = bitmap;
    // The handle is read once, here. If the CBitmap is given another section or deletes its own,
    // m_bitmap does not follow, so it has to be selected again before the next drawing call.
    m_bitmap = bitmap ? bitmap->GetSafeHandle() : nullptr;
    return old;
}

// Selects a bare handle. The CBitmap pointer is cleared, since it would otherwise name a bitmap
// that is no longer the surface.
HBITMAP CDC::SelectBitmap(HBITMAP bitmap)
{
    HBITMAP old = m_bitmap;
    m_bitmap = bitmap;
    m_bitmapObject = nullptr;
    return old;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* old = m_pen;
    m_pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* old = m_brush;
    m_brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* old = m_font;
    m_font = font;
    return old;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    CPalette* old = m_palette;
    m_palette = palette;
    return old;
}

// Our targets are true-colour or carry their own colour tables: nothing to map.
UINT CDC::RealizePalette()
{
    return 0;
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    COLORREF old = m_bkColour;
    // Drops the top byte, so the background colour compares equal to pixel colours of 24 bits in
    // SourceToTarget.
    m_bkColour = colour & 0xFFFFFF;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    COLORREF old = m_textColour;
    m_textColour = colour & 0xFFFFFF;
    return old;
}

int CDC::SetBkMode(int mode)
{
    int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

int CDC::SetStretchBltMode(int mode)
{
    int old = m_stretchMode;
    m_stretchMode = mode;
    return old;
}

// Moves logical coordinates for later calls. The clip is kept in device coordinates, so one
// already set stays where it is on the surface.
CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old = m_origin;
    m_origin = CPoint(x, y);
    return old;
}

// Narrows the clip by a logical rectangle. Repeated calls can only shrink it; SelectClipRect is
// the way to widen it again. Returns 1 for an empty clip and 2 for a rectangle.
int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    CRect wanted(left + m_origin.x, top + m_origin.y, right + m_origin.x, bottom + m_origin.y);
    // The first clip starts from the surface's whole area. With no surface yet, the rectangle is
    // kept as given and is cut to the bitmap at each drawing call.
    if (m_clipSet)
        m_clip.IntersectRect(m_clip, wanted);
    else if (m_painter)
        m_clip.IntersectRect(m_paintArea, wanted);
    else if (m_bitmap || m_recording)
        m_clip.IntersectRect(Extent(), wanted);
    else
        m_clip = wanted;
    m_clipSet = true;
    return m_clip.IsRectEmpty() ? 1 : 2;
}

// Replaces the clip instead of narrowing it. Unlike IntersectClipRect it takes device coordinates,
// so m_origin is not added. Null removes the clip.
int CDC::SelectClipRect(const RECT* deviceRect)
{
    if (!deviceRect)
    {
        m_clipSet = false;
        return 2;
    }
    m_clip = CRect(*deviceRect);
    // An inverted rectangle also counts as empty; it is stored as zeros so that later
    // intersections start from a plain empty one.
    if (m_clip.IsRectEmpty())
        m_clip.SetRectEmpty();
    m_clipSet = true;
    return m_clip.IsRectEmpty() ? 1 : 2;
}

// Reports the drawable area in logical coordinates, the reverse of what IntersectClipRect does on
// the way in. A context with neither surface nor clip reports an empty box and returns 1.
int CDC::GetClipBox(RECT* rect) const
{
    CRect box;
    if (m_bitmap || m_recording)
        box = EffectiveClip(Extent(), m_clipSet, m_clip);
    else if (m_painter)
        box = PainterClip();
    else if (m_clipSet)
        box = m_clip;
    // An empty box is not shifted, so it does not depend on the viewport origin.
    if (!box.IsRectEmpty())
        box.OffsetRect(-m_origin.x, -m_origin.y);
    if (rect)
        *rect = box;
    return box.IsRectEmpty() ? 1 : 2;
}

// True when at least one pixel of the logical rectangle falls inside the surface and the clip. A
// context without a surface shows nothing.
BOOL CDC::RectVisible(const RECT& rect) const
{
    if (!m_bitmap && !m_painter && !m_recording)
        return FALSE;
    CRect device(rect);
    device.OffsetRect(m_origin.x, m_origin.y);
    CRect common;
    return common.IntersectRect(device,
                                m_painter ? PainterClip() : EffectiveClip(Extent(), m_clipSet, m_clip))
               ? TRUE
               : FALSE;
}

int CDC::GetDeviceCaps(int index) const
{
    switch (index)
    {
    case RASTERCAPS:
        return RC_BITBLT | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case BITSPIXEL:
        return m_bitmap ? m_bitmap->BitCount() : 32;
    default:
        return 0;
    }
}

// Turns a logical rectangle into the device pixels that may be written. False means there is
// nothing to draw, which most callers report as success. It serves bitmaps and recordings; painter
// output goes through PainterClip instead.
bool CDC::DeviceClip(int x, int y, int width, int height, CRect& out) const
{
    if ((!m_bitmap && !m_recording) || width <= 0 || height <= 0)
        return false;
    CRect device(x + m_origin.x, y + m_origin.y, x + m_origin.x + width, y + m_origin.y + height);
    return out.IntersectRect(device, EffectiveClip(Extent(), m_clipSet, m_clip));
}

// While recording, the given bounds stand in for a bitmap, so clipping works the same with or
// without one selected.
CRect CDC::Extent() const
{
    if (m_recording)
        return m_recordBounds;
    return m_bitmap ? CRect(0, 0, m_bitmap->Width(), m_bitmap->Height()) : CRect();
}

// From here to EndRecording, TransparentBlt adds to the recording instead of drawing. The
// recording is not owned and must outlive that stretch. Bounds should match the target later given
// to Replay, since the blits are cut to them now.
void CDC::BeginRecording(CBlitRecording* recording, const SIZE& bounds)
{
    m_recording = recording;
    m_recordBounds = CRect(0, 0, bounds.cx, bounds.cy);
}

void CDC::EndRecording()
{
    m_recording = nullptr;
}

// Dereferences the selected bitmap, so callers first make sure that there is one.
DWORD CDC::ToTargetFormat(DWORD rgb) const
{
    return RgbToTarget(*m_bitmap, rgb);
}

// A point outside the surface or the clip, or a context without a bitmap, gives CLR_INVALID.
COLORREF CDC::GetPixel(int x, int y) const
{
    if (RefuseWhileRecording())
        return CLR_INVALID;
    CRect r;
    if (!DeviceClip(x, y, 1, 1, r))
        return CLR_INVALID;
    return RgbToColorref(m_bitmap->PixelRgb(r.left, r.top));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    if (RefuseWhileRecording())
        return CLR_INVALID;
    CRect r;
    if (!DeviceClip(x, y, 1, 1, r))
        return CLR_INVALID;
    m_bitmap->SetRawPixel(r.left, r.top, ToTargetFormat(ColorrefToRgb(colour)));
    // Returns the colour really stored. On a bitmap of 1 or 8 bits it can differ from the one
    // asked for, because it was matched to what the format can hold.
    return RgbToColorref(m_bitmap->PixelRgb(r.left, r.top));
}

// Copies or combines pixels without scaling. Codes that ignore the source go to PatBlt, so they
// work with a null source. Target pixels with no source pixel behind them are left unchanged.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop)
{
    if (RefuseWhileRecording())
        return FALSE;
    const unsigned code = (rop >> 16) & 0xFF;
    if (m_painter && UsesSource(code))
        return PainterBlt(x, y, width, height, source, srcX, srcY, width, height, rop);
    if (!m_bitmap && !m_painter)
        return FALSE;
    if (!UsesSource(code))
        return PatBlt(x, y, width, height, rop);
    if (!source || !source->m_bitmap)
        return FALSE;
    CRect dev;
    if (!DeviceClip(x, y, width, height, dev))
        return TRUE;
    CDibSection& t = *m_bitmap;
    const CDibSection& s = *source->m_bitmap;
    // Target device position + off = source device position.
    const int offX = (srcX + source->m_origin.x) - (x + m_origin.x);
    // Drawing at x = 10 from srcX = 3 with both origins at 0 makes the horizontal offset -7. For a
    // source 20 pixels wide the target columns are then limited to 7 .. 26, so that column +
    // offset stays within 0 .. 19.
    const int offY = (srcY + source->m_origin.y) - (y + m_origin.y);
    dev.left = std::max<LONG>(dev.left, -offX);
    dev.top = std::max<LONG>(dev.top, -offY);
    dev.right = std::min<LONG>(dev.right, s.Width() - offX);
    dev.bottom = std::min<LONG>(dev.bottom, s.Height() - offY);
    if (dev.IsRectEmpty())
        return TRUE;

    const int n = dev.Width();
    // Equal formats copy whole rows. Two 8-bit bitmaps qualify only when both have a colour table,
    // and their indices go over unchanged, as in SourceToTarget. Monochrome is left out because
    // its pixels do not start on byte boundaries.
    if (code == 0xCC && s.BitCount() == t.BitCount() && s.BitCount() >= 8 &&
        (s.BitCount() > 8 || (s.HasColourTable() && t.HasColourTable())))
    {
        const int bytes = s.BitCount() / 8;
        for (int row = dev.top; row < dev.bottom; ++row)
            std::memmove(t.Row(row) + static_cast<std::size_t>(dev.left) * bytes,
                         s.Row(row + offY) + static_cast<std::size_t>(dev.left + offX) * bytes,
                         static_cast<std::size_t>(n) * bytes);
        return TRUE;
    }
    // Each index is looked up once in the source's ready-made 32-bit table, in place of a
    // conversion per pixel.
    if (code == 0xCC && s.BitCount() == 8 && t.BitCount() == 32)
    {
        const DWORD* lut = s.ColourLut();
        for (int row = dev.top; row < dev.bottom; ++row)
        {
            const BYTE* in = s.Row(row + offY) + dev.left + offX;
            auto* out = reinterpret_cast<DWORD*>(t.Row(row)) + dev.left;
            for (int i = 0; i < n; ++i)
                out[i] = lut[in[i]];
        }
        return TRUE;
    }
    // The general path serves any code and depth. The mask cuts off the high bits that inverting
    // codes set: on a 1-bit target ~0 has to end up as 1.
    const DWORD mask = FormatMask(t.BitCount());
    // Without a brush the pattern is white.
    const DWORD pattern = ToTargetFormat(ColorrefToRgb(m_brush ? m_brush->Colour() : RGB(255, 255, 255)));
    for (int row = dev.top; row < dev.bottom; ++row)
    {
        for (int col = dev.left; col < dev.right; ++col)
        {
            const DWORD sv = SourceToTarget(s, *source, s.RawPixel(col + offX, row + offY), t, *this);
            t.SetRawPixel(col, row, Rop3(code, pattern, sv, t.RawPixel(col, row)) & mask);
        }
    }
    return TRUE;
}

// Combines the brush with what is already there. A code that needs a source is refused, which is
// why the loop can pass 0 for it.
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (RefuseWhileRecording())
        return FALSE;
    const unsigned code = (rop >> 16) & 0xFF;
    if (m_painter)
        return UsesSource(code)
                   ? FALSE
                   : PainterFill(x, y, width, height, rop, m_brush ? m_brush->Colour() : RGB(255, 255, 255));
    if (!m_bitmap || UsesSource(code))
        return FALSE;
    CRect dev;
    if (!DeviceClip(x, y, width, height, dev))
        return TRUE;
    CDibSection& t = *m_bitmap;
    const DWORD mask = FormatMask(t.BitCount());
    const DWORD pattern = ToTargetFormat(ColorrefToRgb(m_brush ? m_brush->Colour() : RGB(255, 255, 255)));
    for (int row = dev.top; row < dev.bottom; ++row)
        for (int col = dev.left; col < dev.right; ++col)
            t.SetRawPixel(col, row, Rop3(code, pattern, 0, t.RawPixel(col, row)) & mask);
    return TRUE;
}

// Chooses between two raster operations for each pixel by a monochrome mask. It needs a selected
// bitmap as target, so a painter alone is refused. The source may be null if neither operation
// reads it.
BOOL CDC::MaskBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, CBitmap& mask,
                  int maskX, int maskY, DWORD rop4)
{
    if (RefuseWhileRecording())
        return FALSE;
    // Bits 16 to 23 hold the operation for mask bits that are 1, bits 24 to 31 the one for 0. With
    // 0xAACC0020, set bits copy the source (0xCC) and clear ones keep the destination (0xAA).
    const unsigned fore = (rop4 >> 16) & 0xFF;
    const unsigned back = (rop4 >> 24) & 0xFF;
    if (!m_bitmap || !mask.GetSafeHandle() || mask.GetSafeHandle()->BitCount() != 1)
        return FALSE;
    if ((UsesSource(fore) || UsesSource(back)) && (!source || !source->m_bitmap))
        return FALSE;
    CRect dev;
    if (!DeviceClip(x, y, width, height, dev))
        return TRUE;
    CDibSection& t = *m_bitmap;
    const CDibSection& m = *mask.GetSafeHandle();
    const CDibSection* s = source ? source->m_bitmap : nullptr;
    const int offX = s ? (srcX + source->m_origin.x) - (x + m_origin.x) : 0;
    const int offY = s ? (srcY + source->m_origin.y) - (y + m_origin.y) : 0;
    // A given source limits the area even if neither code reads it, because the loop fetches its
    // pixel in every case.
    if (s)
    {
        dev.left = std::max<LONG>(dev.left, -offX);
        dev.top = std::max<LONG>(dev.top, -offY);
        dev.right = std::min<LONG>(dev.right, s->Width() - offX);
        dev.bottom = std::min<LONG>(dev.bottom, s->Height() - offY);
        if (dev.IsRectEmpty())
            return TRUE;
    }
    const DWORD fmt = FormatMask(t.BitCount());
    const DWORD pattern = ToTargetFormat(ColorrefToRgb(m_brush ? m_brush->Colour() : RGB(255, 255, 255)));
    // The mask is a bitmap without a context, so its position has no viewport origin of its own;
    // only the target's is taken off.
    const int mOffX = maskX - (x + m_origin.x);
    const int mOffY = maskY - (y + m_origin.y);
    for (int row = dev.top; row < dev.bottom; ++row)
    {
        for (int col = dev.left; col < dev.right; ++col)
        {
            const int mx = col + mOffX;
            const int my = row + mOffY;
            // Outside the mask a pixel counts as set and gets the foreground operation. The range
            // tests come first, so RawPixel is not called with a position beyond the mask.
            const bool bit =
                mx < 0 || my < 0 || mx >= m.Width() || my >= m.Height() || m.RawPixel(mx, my) != 0;
            const DWORD sv =
                s ? SourceToTarget(*s, *source, s->RawPixel(col + offX, row + offY), t, *this) : 0;
            t.SetRawPixel(col, row, Rop3(bit ? fore : back, pattern, sv, t.RawPixel(col, row)) & fmt);
        }
    }
    return TRUE;
}

// Copies all pixels except those of the key colour, scaled by centre samples if the sizes differ.
// The stretch mode plays no part, as averaging would mix the key into the edges. While recording,
// the call is stored instead.
BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                         int srcHeight, UINT key)
{
    if (m_recording)
        return RecordKeyed(x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, key);
    if (!m_bitmap || !source || !source->m_bitmap || width <= 0 || height <= 0 || srcWidth <= 0 ||
        srcHeight <= 0)
        return FALSE;
    CDibSection& t = *m_bitmap;
    const CDibSection& s = *source->m_bitmap;
    CRect dev;
    if (!DeviceClip(x, y, width, height, dev))
        return TRUE;
    const DWORD keyRgb = ColorrefToRgb(key);
    const int destLeft = x + m_origin.x;
    const int destTop = y + m_origin.y;
    const int sLeft = srcX + source->m_origin.x;
    const int sTop = srcY + source->m_origin.y;

    // Without scaling the area can be cut to the source in advance. The loop at the end then needs
    // no other formula, as CentreSample returns its first argument for equal sizes.
    if (srcWidth == width && srcHeight == height)
    {
        const int offX = sLeft - destLeft;
        const int offY = sTop - destTop;
        dev.left = std::max<LONG>(dev.left, -offX);
        dev.top = std::max<LONG>(dev.top, -offY);
        dev.right = std::min<LONG>(dev.right, s.Width() - offX);
        dev.bottom = std::min<LONG>(dev.bottom, s.Height() - offY);
        if (dev.IsRectEmpty())
            return TRUE;
        if (s.BitCount() == 8 && t.BitCount() == 32)
        {
            // KeyedCount and KeyedIndex take no key, so they are read straight after KeyedLut has
            // been called with this one.
            const DWORD* lut = s.KeyedLut(keyRgb);
            const int n = dev.Width();
            const int count = s.KeyedCount();
            const BYTE k0 = s.KeyedIndex(0), k1 = s.KeyedIndex(1);
            for (int row = dev.top; row < dev.bottom; ++row)
                KeyedRow(s.Row(row + offY) + dev.left + offX, reinterpret_cast<DWORD*>(t.Row(row)) + dev.left,
                         n, lut, count, k0, k1);
            return TRUE;
        }
    }
    for (int row = dev.top; row < dev.bottom; ++row)
    {
        // Measured from the unclipped top edge, so clipping does not shift the picture. When
        // scaling, a sample may lie outside the source; its target pixel is skipped.
        const int sy = sTop + CentreSample(row - destTop, height, srcHeight);
        if (sy < 0 || sy >= s.Height())
            continue;
        for (int col = dev.left; col < dev.right; ++col)
        {
            const int sx = sLeft + CentreSample(col - destLeft, width, srcWidth);
            if (sx < 0 || sx >= s.Width())
                continue;
            // The key is compared with the source's own colour, before any conversion to the
            // target, so two source colours that become equal in the target are still told apart.
            if (s.PixelRgb(sx, sy) == keyRgb)
                continue;
            t.SetRawPixel(col, row, SourceToTarget(s, *source, s.RawPixel(sx, sy), t, *this));
        }
    }
    return TRUE;
}

// Stores an unscaled blit from an 8-bit source, already clipped and in device coordinates. Pixels
// are not copied: the blit keeps a pointer to the source, which must exist with the same pixels
// until Replay has run.
BOOL CDC::RecordKeyed(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                      int srcHeight, UINT key)
{
    CBlitRecording& rec = *m_recording;
    if (!source || !source->m_bitmap || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    const CDibSection& s = *source->m_bitmap;
    // KeyedRow can replay only 8-bit rows at their own size. Anything else marks the whole
    // recording as failed, so its user can tell that the blits are not complete.
    if (srcWidth != width || srcHeight != height || s.BitCount() != 8)
    {
        rec.failed = true;
        return FALSE;
    }
    CRect dev;
    if (!DeviceClip(x, y, width, height, dev))
        return TRUE;
    const int offX = (srcX + source->m_origin.x) - (x + m_origin.x);
    const int offY = (srcY + source->m_origin.y) - (y + m_origin.y);
    dev.left = std::max<LONG>(dev.left, -offX);
    dev.top = std::max<LONG>(dev.top, -offY);
    dev.right = std::min<LONG>(dev.right, s.Width() - offX);
    dev.bottom = std::min<LONG>(dev.bottom, s.Height() - offY);
    if (dev.IsRectEmpty())
        return TRUE;
    const DWORD keyRgb = ColorrefToRgb(key);
    const DWORD* lut = s.KeyedLut(keyRgb);
    // Blits of one source share a copy of its colours while table version and key stay the same.
    // Only the latest copy per source is remembered, so the keys A, B, A make three. The copy lets
    // the source's table change later without altering blits already recorded.
    auto& current = rec.current[&s];
    if (!current.second || current.first != s.TableVersion() || current.second->key != keyRgb)
    {
        CBlitRecording::Colours c;
        std::copy(lut, lut + 256, c.keyed.begin());
        c.key = keyRgb;
        c.count = s.KeyedCount();
        c.k0 = s.KeyedIndex(0);
        c.k1 = s.KeyedIndex(1);
        rec.colours.push_back(c);
        current = {s.TableVersion(), &rec.colours.back()};
    }
    // The blit points at its colours inside rec.colours, so elements there must keep their address
    // when more are added.
    rec.blits.push_back(CBlitRecording::Blit{&s, current.second, dev, offX, offY});
    return TRUE;
}

// The blits and the current entries point into colours, so all three are emptied together. The
// failed mark goes as well, which makes the recording ready for use again.
void CBlitRecording::Clear()
{
    blits.clear();
    colours.clear();
    current.clear();
    failed = false;
}

// Draws the recorded blits into rows first .. last - 1 of a 32-bit target. The rows are limited
// here but the columns are not, so the target must be at least as wide as the recorded bounds.
void CBlitRecording::Replay(CDibSection& target, int first, int last,
                            const std::vector<std::uint32_t>* only) const
{
    // With a list, only the blits it names are drawn, in the list's order. Later blits cover
    // earlier ones, so the indices should keep the recorded order. Each must be below
    // blits.size().
    const std::size_t n = only ? only->size() : blits.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Blit& b = blits[only ? (*only)[i] : i];
        // A blit on rows 90 .. 129 replayed for the band 100 .. 199 draws rows 100 .. 129. If the
        // two do not meet, bottom is not above top and the loop does not run.
        const int top = std::max<int>(b.target.top, first), bottom = std::min<int>(b.target.bottom, last);
        const Colours& c = *b.colours;
        for (int row = top; row < bottom; ++row)
            KeyedRow(b.source->Row(row + b.offY) + b.target.left + b.offX,
                     reinterpret_cast<DWORD*>(target.Row(row)) + b.target.left, b.target.Width(),
                     c.keyed.data(), c.count, c.k0, c.k1);
    }
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                     int srcHeight, DWORD rop)
{
    if (RefuseWhileRecording())
        return FALSE;
    // Equal sizes need no sampling, and BitBlt has quicker paths. It also takes codes without a
    // source, while the scaled path below insists on one.
    if (width == srcWidth && height == srcHeight)
        return BitBlt(x, y, width, height, source, srcX, srcY, rop);
    if (m_painter)
        return PainterBlt(x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, rop);
    const unsigned code = (rop >> 16) & 0xFF;
    if (!m_bitmap || !source || !source->m_bitmap || width <= 0 || height <= 0 || srcWidth <= 0 ||
        srcHeight <= 0)
        return FALSE;
    CDibSection& t = *m_bitmap;
    const CDibSection& s = *source->m_bitmap;
    CRect dev;
    if (!DeviceClip(x, y, width, height, dev))
        return TRUE;
    const int destLeft = x + m_origin.x;
    const int destTop = y + m_origin.y;
    const int sLeft = srcX + source->m_origin.x;
    const int sTop = srcY + source->m_origin.y;
    const DWORD fmt = FormatMask(t.BitCount());
    const DWORD pattern = ToTargetFormat(ColorrefToRgb(m_brush ? m_brush->Colour() : RGB(255, 255, 255)));
    // HALFTONE averages the source pixels behind each target pixel; other modes take the one at
    // the centre.
    const bool average = m_stretchMode == HALFTONE;
    if (code == 0xCC && s.BitCount() == 32 && t.BitCount() == 32)
    {
        StretchCopy32(t, s, dev, destLeft, destTop, width, height, sLeft, sTop, srcWidth, srcHeight, average);
        return TRUE;
    }

    for (int row = dev.top; row < dev.bottom; ++row)
    {
        int y0 = 0, y1 = 0;
        // The same spans as in StretchCopy32, so both paths pick the same source pixels. This loop
        // is for other codes and depths.
        SampleSpan(row - destTop, height, srcHeight, average, y0, y1);
        y0 = std::max(y0 + sTop, 0);
        y1 = std::min(y1 + sTop, s.Height());
        if (y1 <= y0)
            continue;
        for (int col = dev.left; col < dev.right; ++col)
        {
            int x0 = 0, x1 = 0;
            SampleSpan(col - destLeft, width, srcWidth, average, x0, x1);
            x0 = std::max(x0 + sLeft, 0);
            x1 = std::min(x1 + sLeft, s.Width());
            if (x1 <= x0)
                continue;
            DWORD sv;
            // A single source pixel goes through SourceToTarget, which keeps raw indices and
            // applies the context colours of a monochrome source. Only real averages take the way
            // over RGB.
            if (!average || (x1 - x0 == 1 && y1 - y0 == 1))
                sv = SourceToTarget(s, *source, s.RawPixel(x0, y0), t, *this);
            else
            {
                unsigned long long r = 0, g = 0, b = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                    {
                        DWORD c = s.PixelRgb(sx, sy);
                        r += (c >> 16) & 0xFF;
                        g += (c >> 8) & 0xFF;
                        b += c & 0xFF;
                    }
                // Half the count is added before dividing, to round to nearest: red values 10 and
                // 13 give (23 + 1) / 2 = 12.
                const unsigned long long cnt = static_cast<unsigned long long>(x1 - x0) * (y1 - y0);
                const DWORD rgb = static_cast<DWORD>(((r + cnt / 2) / cnt) << 16 |
                                                     ((g + cnt / 2) / cnt) << 8 | ((b + cnt / 2) / cnt));
                sv = RgbToTarget(t, rgb);
            }
            t.SetRawPixel(col, row, Rop3(code, pattern, sv, t.RawPixel(col, row)) & fmt);
        }
    }
    return TRUE;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, colour);
}

// Fills with a colour given directly, so neither the brush nor the background colour is read or
// changed. An area that is clipped away draws nothing.
void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    if (RefuseWhileRecording())
        return;
    if (m_painter)
    {
        PainterFill(x, y, width, height, PATCOPY, colour);
        return;
    }
    CRect dev;
    if (!DeviceClip(x, y, width, height, dev))
        return;
    const DWORD v = ToTargetFormat(ColorrefToRgb(colour));
    // Whole rows are filled at once, with the top byte set to opaque. At 8 bits v is a table
    // index, so memset can write it.
    if (m_bitmap->BitCount() == 32)
    {
        for (int row = dev.top; row < dev.bottom; ++row)
            std::fill_n(reinterpret_cast<DWORD*>(m_bitmap->Row(row)) + dev.left, dev.Width(),
                        0xFF000000u | v);
        return;
    }
    if (m_bitmap->BitCount() == 8)
    {
        for (int row = dev.top; row < dev.bottom; ++row)
            std::memset(m_bitmap->Row(row) + dev.left, static_cast<int>(v),
                        static_cast<std::size_t>(dev.Width()));
        return;
    }
    for (int row = dev.top; row < dev.bottom; ++row)
        for (int col = dev.left; col < dev.right; ++col)
            m_bitmap->SetRawPixel(col, row, v);
}

// Keeps the logical position; the viewport origin is added only when a line is drawn.
CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_position;
    m_position = CPoint(x, y);
    return old;
}

// Draws from the current position up to, but not including, the given point, so that joined lines
// do not draw the shared point twice. A line of no length draws nothing.
BOOL CDC::LineTo(int x1, int y1)
{
    const int x0 = m_position.x;
    const int y0 = m_position.y;
    // Moved before the checks, so the position advances even when the line is refused or the pen
    // is PS_NULL.
    m_position = CPoint(x1, y1);
    if (RefuseWhileRecording() || (!m_bitmap && !m_painter))
        return FALSE;
    const int style = m_pen ? m_pen->Style() : PS_SOLID;
    if (style == PS_NULL)
        return TRUE;
    const int w = m_pen ? m_pen->Width() : 1;
    if (m_painter)
    {
        const COLORREF c = m_pen ? m_pen->Colour() : RGB(0, 0, 0);
        const CRect clip = PainterClip();
        m_painter->save();
        m_painter->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
        m_painter->setPen(QPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)), w));
        // The end point is not drawn: stop one pixel short along the major axis.
        const int adx = x1 > x0 ? x1 - x0 : x0 - x1;
        const int ady = y1 > y0 ? y1 - y0 : y0 - y1;
        // Keeps a line of no length from dividing by zero and from drawing a point.
        if (adx != 0 || ady != 0)
        {
            // From (0, 0) to (4, 2) the x axis leads: ex = 4 - 1 = 3 and ey = 2 * 3 / 4 = 1, so
            // the painter, which draws its end point, stops at (3, 1).
            const int ex = adx >= ady ? x1 - (x1 > x0 ? 1 : -1) : x0 + (x1 - x0) * (ady - 1) / ady;
            const int ey = adx >= ady ? y0 + (y1 - y0) * (adx - 1) / adx : y1 - (y1 > y0 ? 1 : -1);
            m_painter->drawLine(QPoint(x0 + m_origin.x, y0 + m_origin.y),
                                QPoint(ex + m_origin.x, ey + m_origin.y));
        }
        m_painter->restore();
        return TRUE;
    }
    const DWORD v = ToTargetFormat(ColorrefToRgb(m_pen ? m_pen->Colour() : RGB(0, 0, 0)));
    const CRect clip = EffectiveClip(*m_bitmap, m_clipSet, m_clip);
    // Draws one step of the line as a square of w pixels around the point, cut to the clip: a
    // width of 3 covers px - 1 .. px + 1, and 2 covers px - 1 and px.
    auto plot = [&](int px, int py)
    {
        const int left = px - w / 2 + m_origin.x;
        const int top = py - w / 2 + m_origin.y;
        for (int yy = std::max<int>(top, clip.top); yy < std::min<int>(top + w, clip.bottom); ++yy)
            for (int xx = std::max<int>(left, clip.left); xx < std::min<int>(left + w, clip.right); ++xx)
                m_bitmap->SetRawPixel(xx, yy, v);
    };
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    int x = x0;
    int y = y0;
    if (adx >= ady)
    {
        // Steps along the longer axis and moves the other one when err falls below 0. From (0, 0)
        // to (4, 2), err starts at 2 and the points are (0, 0), (1, 0), (2, 1) and (3, 1).
        int err = adx / 2;
        for (int i = 0; i < adx; ++i)
        {
            plot(x, y);
            x += sx;
            err -= ady;
            if (err < 0)
            {
                y += sy;
                err += adx;
            }
        }
    }
    else
    {
        int err = ady / 2;
        for (int i = 0; i < ady; ++i)
        {
            plot(x, y);
            y += sy;
            err -= adx;
            if (err < 0)
            {
                x += sx;
                err += ady;
            }
        }
    }
    return TRUE;
}

// Measures text and remembers the result per string. The width is that of the widest line and the
// height counts all lines, so an empty string is still one line high.
CSize CDC::GetTextExtent(const QString& text) const
{
    const QFont font = m_font ? m_font->Font() : QFont();
    // The cached sizes hold for one font only. The text pictures depend on the same font and are
    // dropped here too, so TextPicture must follow a call of this method with its font. The size
    // limit keeps changing texts from filling memory.
    if (!(font == m_extentFont) || m_extents.size() > 4096)
    {
        m_extents.clear();
        m_textPictures.clear();
        m_extentFont = font;
    }
    if (const auto known = m_extents.constFind(text); known != m_extents.constEnd())
        return *known;
    QFontMetrics metrics(font);
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const CSize extent(width, metrics.height() * static_cast<int>(lines.size()));
    m_extents.insert(text, extent);
    return extent;
}

// Places text in a logical box and then measures or draws it. There are three ways to draw:
// through the attached painter, by blending a cached picture, or with a painter opened on the
// bitmap. False means that nothing could be drawn.
bool CDC::PaintText(const QString& text, const RECT& rect, UINT format, bool calcOnly, RECT* out)
{
    const QFont font = m_font ? m_font->Font() : QFont();
    const QString shown = (format & DT_SINGLELINE) && text.contains(QLatin1Char('\n'))
                              ? QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))
                              : text;
    const CSize extent = GetTextExtent(shown);
    CRect box(rect);
    int left = box.left;
    // A text 30 wide centred in a box from 0 to 100 starts at 35. Text wider than the box starts
    // to the left of it.
    if (format & DT_CENTER)
        left = box.left + (box.Width() - extent.cx) / 2;
    else if (format & DT_RIGHT)
        left = box.right - extent.cx;
    int top = box.top;
    // Vertical placement works only together with DT_SINGLELINE; otherwise the text starts at the
    // top of the box.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        top = box.top + (box.Height() - extent.cy) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        top = box.bottom - extent.cy;
    const CRect textBox(left, top, left + extent.cx, top + extent.cy);
    // Measuring reports the size from the box's top left corner, without alignment; drawing
    // reports where the text really lies. It is filled in before the checks below, so DrawText has
    // a height even if drawing is refused.
    if (out)
        *out = calcOnly ? CRect(box.left, box.top, box.left + extent.cx, box.top + extent.cy) : textBox;
    // Comes before the recording check, so text can be measured while recording.
    if (calcOnly)
        return true;
    if (RefuseWhileRecording())
        return false;
    if (!m_painter && (!m_bitmap || (m_bitmap->BitCount() != 32 && m_bitmap->BitCount() != 24)))
        return false;

    CRect clip = m_painter ? PainterClip() : EffectiveClip(*m_bitmap, m_clipSet, m_clip);
    if (!(format & DT_NOCLIP))
    {
        CRect deviceBox(box);
        deviceBox.OffsetRect(m_origin.x, m_origin.y);
        clip.IntersectRect(clip, deviceBox);
    }
    if (clip.IsRectEmpty())
        return true;
    if (!m_painter && m_bkMode != OPAQUE && m_bitmap->BitCount() == 32 && !shown.contains(QLatin1Char('\n')))
    {
        // The text's picture blended in: the same pixels as painting it here, up to rounding.
        const QImage& picture = TextPicture(shown, font, extent);
        // The picture has a margin on its left, so it is placed that much further left to bring
        // the text to its proper column.
        const int left = textBox.left + m_origin.x - kTextMargin, top = textBox.top + m_origin.y;
        const int x0 = std::max<int>(clip.left, left), x1 = std::min<int>(clip.right, left + picture.width());
        const int y0 = std::max<int>(clip.top, top), y1 = std::min<int>(clip.bottom, top + picture.height());
        for (int y = y0; y < y1; ++y)
        {
            const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y - top)) + (x0 - left);
            auto* row = reinterpret_cast<DWORD*>(m_bitmap->Row(y)) + x0;
            for (int x = x0; x < x1; ++x, ++in, ++row)
            {
                const unsigned a = qAlpha(*in);
                if (a == 0)
                    continue;
                const DWORD d = *row;
                // The destination's top byte is kept as it was; only the three colour channels are
                // blended.
                DWORD v = d & 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8)
                {
                    // The picture's colours are already multiplied by alpha, so only the
                    // destination is scaled. With a = 128, a picture value of 100 over 200 gives
                    // 100 + 200 * 127 / 255, which rounds to 200.
                    const unsigned c = ((*in >> shift) & 0xFF) + Mul255((d >> shift) & 0xFF, 255 - a);
                    v |= std::min(c, 255u) << shift;
                }
                *row = v;
            }
        }
        return true;
    }
    QImage copy;
    QImage* view = &copy;
    std::unique_ptr<QPainter> own;
    if (!m_painter)
    {
        const CDibSection& dib = *m_bitmap;
        // The image laid over the bitmap is kept between calls and used only if address, size and
        // stride still match, as another bitmap may have been selected since.
        if (m_textView.isNull() || m_textView.constBits() != dib.Bits() ||
            m_textView.width() != dib.Width() || m_textView.height() != dib.Height() ||
            m_textView.bytesPerLine() != dib.Stride())
            m_textView = m_bitmap->ImageView();
        // An image at another address is a copy, and text drawn into it would not reach the
        // bitmap. It is not kept, because a copy would miss later changes to the pixels; a fresh
        // one is taken each time.
        if (m_textView.constBits() == dib.Bits())
            view = &m_textView;
        else
        {
            m_textView = QImage();
            copy = m_bitmap->ImageView();
        }
        own = std::make_unique<QPainter>(view);
    }
    // The painter is tested first because with one attached there may be no bitmap to ask.
    const bool wrapped = m_painter || view->constBits() == m_bitmap->Bits();
    {
        QPainter& painter = m_painter ? *m_painter : *own;
        painter.save();
        painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
        painter.translate(m_origin.x, m_origin.y);
        const QRect qbox(textBox.left, textBox.top, textBox.Width(), textBox.Height());
        if (m_bkMode == OPAQUE)
            painter.fillRect(qbox,
                             QColor(GetRValue(m_bkColour), GetGValue(m_bkColour), GetBValue(m_bkColour)));
        painter.setFont(font);
        painter.setPen(QColor(GetRValue(m_textColour), GetGValue(m_textColour), GetBValue(m_textColour)));
        painter.drawText(qbox, Qt::AlignLeft | Qt::AlignTop, shown);
        painter.restore();
    }
    // Ends the painter before the image's pixels are read back.
    own.reset();
    // Text drawn into a copy is written back pixel by pixel, only within the clip, as nothing
    // outside it can have changed.
    if (!wrapped)
    {
        for (int yy = clip.top; yy < clip.bottom; ++yy)
            for (int xx = clip.left; xx < clip.right; ++xx)
                m_bitmap->SetRawPixel(xx, yy, view->pixel(xx, yy) & 0xFFFFFF);
    }
    return true;
}

// Draws at a point: the box is made from the text's own size, and DT_NOCLIP keeps glyphs that
// reach past it from being cut off.
BOOL CDC::TextOut(int x, int y, const QString& text)
{
    const CSize extent = GetTextExtent(text);
    RECT rect{x, y, x + extent.cx, y + extent.cy};
    return PaintText(text, rect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP, false, nullptr) ? TRUE : FALSE;
}

// Returns the text drawn in the current colour on a transparent ground, from the cache if it is
// there. The reference points into the cache, so it must be used before the next call that may add
// or clear entries.
const QImage& CDC::TextPicture(const QString& text, const QFont& font, const CSize& extent)
{
    // The pictures are of m_extentFont: the extent asked for just before has emptied them
    // when the font changed.
    if (m_textPictures.size() > 4096)
        m_textPictures.clear();
    // The colour is part of the picture, so it belongs to the key. The null character separates it
    // from the text, so that text ending in digits is not confused with the number.
    const QString key = text + QChar(0) + QString::number(m_textColour);
    auto known = m_textPictures.constFind(key);
    if (known != m_textPictures.constEnd())
        return *known;
    // A margin on both sides for glyphs that reach past their advance.
    QImage picture(extent.cx + 2 * kTextMargin, std::max<int>(1, extent.cy),
                   QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before drawing.
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(QColor(GetRValue(m_textColour), GetGValue(m_textColour), GetBValue(m_textColour)));
        painter.drawText(QRect(kTextMargin, 0, extent.cx, extent.cy), Qt::AlignLeft | Qt::AlignTop, text);
    }
    return *m_textPictures.insert(key, picture);
}

// Returns the height of the text, or 0 without a rectangle. With DT_CALCRECT the rectangle is set
// to the measured size and nothing is drawn; otherwise it is left unchanged.
int CDC::DrawText(const QString& text, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    RECT out{};
    const bool calc = (format & DT_CALCRECT) != 0;
    PaintText(text, *rect, format, calc, &out);
    if (calc)
        *rect = out;
    return out.bottom - out.top;
}
