/*
 * Holds a palette picture as a DIB section, loads it through the PCX and BMP decoders, cuts it
 * into cells and draws it with palette entry 255 as the transparent key. Colours live in three
 * places: m_palette, the table in m_header and the bitmap's own table. Effects rewrite all three,
 * and m_savedPalette keeps the colours from before the effect. m_bitmap owns the bitmap, while
 * m_hBitmap is the same handle for direct use. Drawing picks one of three blits by the
 * process-wide g_blitMode, which ProbeTransparency sets; LoadTransparentBlt has to run before it
 * for TransparentBlt to be tried.
 */
#include "IndexedImage.h"

#include "BmpDecoder.h"
#include "MappedFile.h"
#include "MessageReport.h"
#include "Path.h"
#include "PcxDecoder.h"

#include <cstring>

namespace
{
constexpr unsigned IDS_IMAGE_FORMAT = 2051;
constexpr unsigned IDS_IMAGE_OPEN = 2052;

// Process-wide: the blit mode, the display's stretch capability and whether the colour-keyed
// blit is available.
int g_blitMode = BLIT_MASKS;
int g_stretchCaps = 0;
bool g_transparentBlt = false;

// The colour of one palette entry under an effect (1 invert, 2..8 grey in a channel set).
void EffectRgb(int effect, BYTE& r, BYTE& g, BYTE& b)
{
    // Inversion has to return here, because row 1 of the channel table is all false and would turn
    // the colour black.
    if (effect == IMGFX_INVERT)
    {
        r = static_cast<BYTE>(255 - r);
        g = static_cast<BYTE>(255 - g);
        b = static_cast<BYTE>(255 - b);
        return;
    }
    // Rows are indexed by the effect code, columns are red, green and blue. Code 6, for example,
    // puts the grey level in red and green and clears blue. The code must lie within 0 to 8.
    static const bool channels[9][3] = {{false, false, false}, {false, false, false}, {true, true, true},
                                        {true, false, false},  {false, true, false},  {false, false, true},
                                        {true, true, false},   {true, false, true},   {false, true, true}};
    const double sum =
        static_cast<double>(0.3f) * r + static_cast<double>(0.59f) * g + static_cast<double>(0.11f) * b;
    // The cast drops the fraction: pure red 255 gives 76.5 and so 76, and white gives 254 because
    // the float weights add up to slightly less than 1.
    const BYTE v = static_cast<BYTE>(static_cast<int>(sum));
    r = channels[effect][0] ? v : 0;
    g = channels[effect][1] ? v : 0;
    b = channels[effect][2] ? v : 0;
}

// RGBQUAD stores blue first and PALETTEENTRY red first, so a raw memory copy would swap the two
// channels.
RGBQUAD ToQuad(const PALETTEENTRY& e)
{
    return RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
}

int EffectFor(BOOL red, BOOL green, BOOL blue)
{
    // The flags form a number with red as 4, green as 2 and blue as 1: red and blue give 5, which
    // selects IMGFX_GREY_RB.
    static const int codes[8] = {IMGFX_RESTORE, IMGFX_GREY_B,  IMGFX_GREY_G,  IMGFX_GREY_GB,
                                 IMGFX_GREY_R,  IMGFX_GREY_RB, IMGFX_GREY_RG, IMGFX_GREY};
    return codes[(red ? 4 : 0) | (green ? 2 : 0) | (blue ? 1 : 0)];
}
} // namespace

int DibStride(int width, int bits)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) >> 3
    // is 18, and clearing the low two bits gives 16. The product is formed in 64 bits so that a
    // large width cannot overflow it.
    const long long raw = ((static_cast<long long>(width) * bits + 31) >> 3) & ~3LL;
    return static_cast<int>(raw);
}

void LoadTransparentBlt()
{
    g_transparentBlt = true;
}
// A mode already chosen stays in g_blitMode; the flag matters again at the next ProbeTransparency.
void FreeTransparentBlt()
{
    g_transparentBlt = false;
}

CIndexedImage::CIndexedImage()
{
    InitHeader(0, 0);
}

CIndexedImage::~CIndexedImage() = default;

// m_header keeps its old size and colours. Passing FALSE also keeps m_palette, for a caller that
// wants new pixels with the same colours.
void CIndexedImage::Reset(BOOL deletePalette)
{
    m_bLoaded = FALSE;
    m_bitmap.DeleteObject();
    m_savedPalette.DeleteObject();
    if (deletePalette)
        m_palette.DeleteObject();
    m_cellWidth = m_cellHeight = m_effect = 0;
    m_hBitmap = nullptr;
    m_columns = 1;
}

void CIndexedImage::InitHeader(int width, int height)
{
    InitHeaderBits(width, height, 8);
}

int CIndexedImage::InitHeaderBits(int width, int height, int bits)
{
    BITMAPINFOHEADER& h = m_header.bmiHeader;
    h = BITMAPINFOHEADER();
    h.biSize = 40;
    h.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top of the picture. Both 100 and
    // -100 are stored as -100, and GetHeight takes the sign off again.
    h.biHeight = height < 0 ? height : -height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = BI_RGB;
    return DibStride(width, bits);
}

void CIndexedImage::InitLogPalette(LOGPALETTE& out)
{
    out.palVersion = 0x300;
    out.palNumEntries = 256;
    for (PALETTEENTRY& e : out.palPalEntry)
        e = PALETTEENTRY{0, 0, 0, 0};
    // Callers overwrite these defaults with GetPaletteEntries; if the source palette is shorter
    // than 256 entries, the rest stays black and the key stays magenta.
    out.palPalEntry[255] = PALETTEENTRY{255, 0, 255, 0};
}

int CIndexedImage::GetHeight() const
{
    const LONG h = m_header.bmiHeader.biHeight;
    return h < 0 ? -h : h;
}

void CIndexedImage::SetWholeImageCell()
{
    m_bLoaded = TRUE;
    m_cellWidth = GetWidth();
    m_cellHeight = GetHeight();
    m_columns = 1;
}

void CIndexedImage::SetCellGeometry(int cellWidth, int cellHeight, int columns)
{
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_columns = columns;
}

int CIndexedImage::GetCellCount() const
{
    // These checks also cover the zero cell sizes LoadSheet can store, and keep the division below
    // from dividing by zero. A partial last row does not count: height 100 with cells of 32 and 4
    // columns gives 3 * 4 = 12.
    if (!m_bLoaded || m_cellWidth <= 0 || m_cellHeight <= 0 || m_columns <= 0)
        return 0;
    return (GetHeight() / m_cellHeight) * m_columns;
}

COLORREF CIndexedImage::GetKeyColour() const
{
    // Magenta remains the answer when the palette has no entry 255 to read.
    PALETTEENTRY key{255, 0, 255, 0};
    m_palette.GetPaletteEntries(255, 1, &key);
    return RGB(key.peRed, key.peGreen, key.peBlue);
}

bool CIndexedImage::CreateSection(void** bits)
{
    HBITMAP dib = CreateDIBSection(nullptr, &m_header, bits);
    if (!dib)
        return false;
    // Attach gives m_bitmap ownership, so m_hBitmap must be cleared or replaced whenever m_bitmap
    // lets go of the handle.
    m_bitmap.Attach(dib);
    m_hBitmap = dib;
    return true;
}

void CIndexedImage::SetHeaderColours(const PALETTEENTRY* entries, int count)
{
    for (int i = 0; i < count && i < 256; ++i)
        m_header.bmiColors[i] = ToQuad(entries[i]);
}

// Loading

BOOL CIndexedImage::LoadFile(const std::string& path)
{
    sys::CMappedFile file;
    if (!file.Open(sys::ResolvePath(path)) || file.Size() == 0)
    {
        // The old picture is still in place here, since the reset happens in LoadFromMemory. The
        // result therefore tells whether a picture is held, not whether this file was read.
        vorn::ReportMessageFormat(IDS_IMAGE_OPEN, {path}, MB_ICONERROR);
        return m_bLoaded;
    }
    LoadFromMemory(file.Data(), path, file.Size());
    return m_bLoaded;
}

BOOL CIndexedImage::LoadFromMemory(const BYTE* data, const std::string& path, std::size_t size)
{
    // Resetting first means that data neither decoder accepts leaves the object empty and the
    // result FALSE.
    Reset(TRUE);
    {
        // Each decoder works in an object of its own, so a failed attempt leaves no half-filled
        // state here for the next one.
        CPcxDecoder pcx;
        if (pcx.LoadFromMemory(data, path, size))
        {
            CopyFrom(pcx);
            return m_bLoaded;
        }
    }
    {
        CBmpDecoder bmp;
        if (bmp.LoadFromMemory(data, path, size))
        {
            CopyFrom(bmp);
            return m_bLoaded;
        }
    }
    vorn::ReportMessageFormat(IDS_IMAGE_FORMAT, {path}, MB_OK);
    return m_bLoaded;
}

BOOL CIndexedImage::LoadSheet(const std::string& path, int columns, int rows)
{
    if (!LoadFile(path))
        return FALSE;
    m_columns = columns;
    // Division rounds down: 100 pixels in 3 columns make cells of 33 and leave one pixel column
    // unused. A count of zero or less gives size 0, which makes GetCellCount return 0 and Draw
    // refuse.
    m_cellWidth = columns > 0 ? GetWidth() / columns : 0;
    m_cellHeight = rows > 0 ? GetHeight() / rows : 0;
    return TRUE;
}

BOOL CIndexedImage::LoadSheetCells(const std::string& path, int cellWidth, int cellHeight, int columns)
{
    if (!LoadFile(path))
        return FALSE;
    SetCellGeometry(cellWidth, cellHeight, columns);
    return TRUE;
}

void CIndexedImage::CopyFrom(CIndexedImage& source)
{
    // The source must be a different object, because this reset would delete its bitmap before it
    // could be handed over.
    Reset(TRUE);
    m_bLoaded = source.m_bLoaded;
    m_effect = source.m_effect;
    m_header = source.m_header;
    // The bitmap is moved, not copied. Detach keeps the source's destructor from deleting pixels
    // that now belong to this object.
    m_hBitmap = source.m_bitmap.Detach();
    source.m_hBitmap = nullptr;
    m_bitmap.Attach(m_hBitmap);
    m_cellWidth = source.m_cellWidth;
    m_cellHeight = source.m_cellHeight;
    m_columns = source.m_columns;
    if (source.m_palette.GetSafeHandle())
    {
        // The palette is rebuilt from its entries, so the source keeps its own palette object and
        // both can be deleted independently.
        LOGPALETTE log;
        InitLogPalette(log);
        source.m_palette.GetPaletteEntries(0, 256, log.palPalEntry);
        m_palette.CreatePalette(&log);
    }
    // A saved palette matters only while a temporary effect is on; without it the copy could not
    // get back to its own colours.
    if (source.m_effect != 0 && source.m_savedPalette.GetSafeHandle())
    {
        LOGPALETTE log;
        InitLogPalette(log);
        source.m_savedPalette.GetPaletteEntries(0, 256, log.palPalEntry);
        m_savedPalette.CreatePalette(&log);
    }
}

BYTE* CIndexedImage::CreateBlank(CDC*)
{
    // The header must already describe the wanted size and colours, since the section is created
    // from it. m_palette is kept. The returned pointer refers to memory owned by m_bitmap and
    // becomes invalid once that bitmap is deleted.
    m_bitmap.DeleteObject();
    m_savedPalette.DeleteObject();
    m_bLoaded = FALSE;
    m_cellWidth = m_cellHeight = m_effect = 0;
    m_hBitmap = nullptr;
    void* bits = nullptr;
    if (!CreateSection(&bits))
        return nullptr;
    SetWholeImageCell();
    return static_cast<BYTE*>(bits);
}

// Derived images

BOOL CIndexedImage::CopyRect(const CIndexedImage& source, int x, int y, int width, int height)
{
    // The source must not be this object: the reset would empty it and the next test would then
    // fail.
    Reset(TRUE);
    if (!source.m_bLoaded || !source.m_hBitmap)
        return FALSE;
    LOGPALETTE log;
    InitLogPalette(log);
    source.m_palette.GetPaletteEntries(0, 256, log.palPalEntry);
    m_palette.CreatePalette(&log);
    if (source.m_effect != 0 && source.m_savedPalette.GetSafeHandle())
    {
        source.m_savedPalette.GetPaletteEntries(0, 256, log.palPalEntry);
        m_savedPalette.CreatePalette(&log);
    }
    InitHeader(width, height < 0 ? -height : height);
    // InitHeader replaces the size fields but not the colours, so these are copied separately, and
    // before the section is created from the header.
    std::memcpy(m_header.bmiColors, source.m_header.bmiColors, sizeof(m_header.bmiColors));
    // The copied colours already include the source's temporary effect, so its code goes along
    // with the saved palette and RestorePalette works on the copy too.
    m_effect = source.m_effect;
    void* bits = nullptr;
    if (!CreateSection(&bits))
    {
        m_effect = 0;
        return FALSE;
    }
    // Pixels the source cannot fill stay transparent.
    std::memset(m_hBitmap->Bits(), 255, m_hBitmap->ByteSize());
    CDC from;
    CDC to;
    from.CreateCompatibleDC(nullptr);
    to.CreateCompatibleDC(nullptr);
    from.SelectBitmap(source.m_hBitmap);
    to.SelectBitmap(m_hBitmap);
    const BOOL ok = to.BitBlt(0, 0, width, GetHeight(), &from, x, y, SRCCOPY);
    SetWholeImageCell();
    return ok;
}

BOOL CIndexedImage::ExtractCell(const CIndexedImage& source, int cell)
{
    // The range check also protects the divisions below, as GetCellCount returns 0 when m_columns
    // is zero.
    if (source.GetCellCount() == 0 || cell < 0 || cell >= source.GetCellCount())
    {
        Reset(TRUE);
        return FALSE;
    }
    // Cells are numbered row by row: with 4 columns of 32 by 32 cells, cell 6 is column 2, row 1,
    // and starts at 64, 32.
    return CopyRect(source, (cell % source.m_columns) * source.m_cellWidth,
                    (cell / source.m_columns) * source.m_cellHeight, source.m_cellWidth, source.m_cellHeight);
}

BOOL CIndexedImage::MakeSwatch(int width, int height, int index, CBitmap& out, BOOL trueColour) const
{
    if (index < 0 || index > 255)
        return FALSE;
    // Copying the whole header brings the colour table along, so an 8-bit swatch shows the index
    // in this image's colours.
    BITMAPINFO info = m_header;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = static_cast<WORD>(trueColour ? 24 : 8);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, &bits);
    if (!dib)
        return FALSE;
    // At 8 bits each byte is one pixel index, so a single fill does it; row padding may be
    // overwritten without effect.
    if (!trueColour)
        std::memset(dib->Bits(), index, dib->ByteSize());
    else
    {
        PALETTEENTRY e{0, 0, 0, 0};
        // The header's colour stands in when the palette is missing or has no such entry.
        if (!m_palette.GetPaletteEntries(static_cast<UINT>(index), 1, &e))
        {
            const RGBQUAD& q = m_header.bmiColors[index];
            e = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
        }
        for (int row = 0; row < dib->Height(); ++row)
        {
            BYTE* p = dib->Row(row);
            for (int col = 0; col < dib->Width(); ++col, p += 3)
            {
                p[0] = e.peBlue;
                p[1] = e.peGreen;
                p[2] = e.peRed;
            }
        }
    }
    // The caller's bitmap is dropped only after the new one is complete, so a failed call leaves
    // it as it was. From here on the caller's object owns the swatch.
    out.DeleteObject();
    out.Attach(dib);
    return TRUE;
}

// Drawing

BOOL CIndexedImage::Draw(CDC& dc, int x, int y, int cell)
{
    // A bad cell number yields FALSE, unlike a rectangle clipped away entirely, which DrawRect
    // counts as success.
    if (cell < 0 || cell >= GetCellCount())
        return FALSE;
    return DrawRect(dc, x, y, (cell % m_columns) * m_cellWidth, (cell / m_columns) * m_cellHeight,
                    m_cellWidth, m_cellHeight);
}

BOOL CIndexedImage::DrawRect(CDC& dc, int x, int y, int srcX, int srcY, int width, int height)
{
    if (!m_bLoaded || !m_hBitmap)
        return FALSE;
    // Never read outside the picture: clip the source rectangle and move the target with it.
    int left = std::max(srcX, 0);
    int top = std::max(srcY, 0);
    // The sum is taken in 64 bits because srcX + width could overflow an int before the minimum
    // limits it.
    const int right = std::min<long long>(static_cast<long long>(srcX) + width, m_hBitmap->Width());
    const int bottom = std::min<long long>(static_cast<long long>(srcY) + height, m_hBitmap->Height());
    if (right <= left || bottom <= top)
        return TRUE;
    // The target moves by as much as was cut off at the left and top: srcX -3, width 10 and x 50
    // become left 0, width 7 and x 53.
    x += left - srcX;
    y += top - srcY;
    width = right - left;
    height = bottom - top;
    if (!dc.RectVisible(CRect(x, y, x + width, y + height)))
        return TRUE;
    CPalette* old = dc.SelectPalette(&m_palette, FALSE);
    dc.RealizePalette();
    BOOL ok;
    switch (g_blitMode)
    {
    case BLIT_TRANSPARENTBLT:
        ok = BlitTransparentBlt(dc, x, y, left, top, width, height);
        break;
    case BLIT_MASKBLT:
        ok = BlitMaskBlt(dc, x, y, left, top, width, height);
        break;
    // Unknown modes end up here as well, so SetBlitMode needs no check of its own.
    default:
        ok = BlitMasked(dc, x, y, left, top, width, height);
        break;
    }
    dc.SelectPalette(old, FALSE);
    return ok;
}

int CIndexedImage::ProbeTransparency()
{
    // Finds the blit mode by really running the candidates on a scratch bitmap, from
    // TransparentBlt through MaskBlt to the plain masks. A picture should be loaded first: without
    // m_hBitmap both trials fail and BLIT_MASKS is chosen. The result applies to every image in
    // the process.
    CDC probe;
    probe.CreateCompatibleDC(nullptr);
    CBitmap test;
    const bool made = test.CreateCompatibleBitmap(&probe, GetWidth(), GetHeight()) != FALSE;
    CBitmap* old = probe.SelectObject(&test);
    g_blitMode = BLIT_TRANSPARENTBLT;
    if (!(g_transparentBlt && made && BlitTransparentBlt(probe, 0, 0, 0, 0, GetWidth(), GetHeight())))
    {
        g_blitMode = BLIT_MASKBLT;
        if (!(made && BlitMaskBlt(probe, 0, 0, 0, 0, GetWidth(), GetHeight())))
            g_blitMode = BLIT_MASKS;
    }
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    probe.SelectObject(old);
    test.DeleteObject();
    g_stretchCaps = probe.GetDeviceCaps(RASTERCAPS) & RC_STRETCHBLT;
    probe.DeleteDC();
    return g_stretchCaps;
}

int CIndexedImage::GetBlitMode()
{
    return g_blitMode;
}
void CIndexedImage::SetBlitMode(int mode)
{
    g_blitMode = mode;
}
int CIndexedImage::GetStretchCaps()
{
    return g_stretchCaps;
}

BOOL CIndexedImage::BlitTransparentBlt(CDC& dc, int x, int y, int srcX, int srcY, int width, int height)
{
    if (!m_hBitmap)
        return FALSE;
    CDC source;
    source.CreateCompatibleDC(&dc);
    source.SelectBitmap(m_hBitmap);
    // Transparency goes by colour, not index: a pixel with another index but the same colour as
    // entry 255 would vanish too. FixKeyColour exists to separate such entries. Source and target
    // sizes are equal, so nothing is scaled.
    return dc.TransparentBlt(x, y, width, height, &source, srcX, srcY, width, height, GetKeyColour());
}

BOOL CIndexedImage::BlitMaskBlt(CDC& dc, int x, int y, int srcX, int srcY, int width, int height)
{
    if (!m_hBitmap)
        return FALSE;
    CDC source;
    source.CreateCompatibleDC(&dc);
    source.SelectBitmap(m_hBitmap);
    CDC maskDc;
    maskDc.CreateCompatibleDC(&dc);
    CBitmap mask;
    if (!mask.CreateBitmap(width, height, 1, 1, nullptr))
        return FALSE;
    maskDc.SelectObject(&mask);
    // When a colour bitmap is blitted to a monochrome one, pixels of the source's background
    // colour become 1 and others 0. The background is therefore set to the key, and NOTSRCCOPY
    // flips the result so that 1 marks picture pixels.
    source.SetBkColor(GetKeyColour());
    maskDc.BitBlt(0, 0, width, height, &source, srcX, srcY, NOTSRCCOPY);
    // The mask is taken out of its device context before MaskBlt receives it as a bitmap.
    maskDc.SelectObject(static_cast<CBitmap*>(nullptr));
    return dc.MaskBlt(x, y, width, height, &source, srcX, srcY, mask, 0, 0, 0xAACC0020);
}

BOOL CIndexedImage::BlitMasked(CDC& dc, int x, int y, int srcX, int srcY, int width, int height)
{
    if (!m_hBitmap)
        return FALSE;
    CDC source, maskDc, inverseDc, workDc, spriteDc;
    source.CreateCompatibleDC(&dc);
    maskDc.CreateCompatibleDC(&dc);
    inverseDc.CreateCompatibleDC(&dc);
    workDc.CreateCompatibleDC(&dc);
    spriteDc.CreateCompatibleDC(&dc);
    source.SelectBitmap(m_hBitmap);
    CBitmap mask, inverse, work, sprite;
    // Failing here leaves the target untouched, as it is written only by the last blit onto dc.
    if (!mask.CreateBitmap(width, height, 1, 1, nullptr) ||
        !inverse.CreateBitmap(width, height, 1, 1, nullptr) ||
        !work.CreateCompatibleBitmap(&dc, width, height) ||
        !sprite.CreateCompatibleBitmap(&dc, width, height))
        return FALSE;
    maskDc.SelectObject(&mask);
    inverseDc.SelectObject(&inverse);
    workDc.SelectObject(&work);
    spriteDc.SelectObject(&sprite);

    spriteDc.BitBlt(0, 0, width, height, &source, srcX, srcY, SRCCOPY);
    const COLORREF oldBk = spriteDc.SetBkColor(GetKeyColour());
    // The key colour is the background, so the mask gets 1 where the picture is transparent and 0
    // elsewhere.
    maskDc.BitBlt(0, 0, width, height, &spriteDc, 0, 0, SRCCOPY);
    // This must come before the SRCAND into spriteDc: a monochrome 1 expands to the target's
    // background colour. With a magenta key still set, the AND would strip green from the picture.
    spriteDc.SetBkColor(oldBk);
    inverseDc.BitBlt(0, 0, width, height, &maskDc, 0, 0, NOTSRCCOPY);
    workDc.BitBlt(0, 0, width, height, &dc, x, y, SRCCOPY);
    // Keeps the target where the mask is 1 and blackens it where the picture will go. The next
    // step does the opposite to the sprite, so at each pixel one side is black and SRCPAINT simply
    // yields the other.
    workDc.BitBlt(0, 0, width, height, &maskDc, 0, 0, SRCAND);
    spriteDc.BitBlt(0, 0, width, height, &inverseDc, 0, 0, SRCAND);
    workDc.BitBlt(0, 0, width, height, &spriteDc, 0, 0, SRCPAINT);
    // The combination is built off screen and shown in one blit, so the half-finished stages never
    // appear on the target.
    const BOOL ok = dc.BitBlt(x, y, width, height, &workDc, 0, 0, SRCCOPY);
    spriteDc.BitBlt(0, 0, width, height, &source, srcX, srcY, SRCCOPY);
    return ok;
}

// Palette effects and colours

void CIndexedImage::ChangeColours(int effect)
{
    // Effects do not pile up: grey after a temporary invert starts from the image's own colours.
    // RestorePalette leaves m_savedPalette in place, so it needs saving only when no effect was
    // active. Recording the new code in m_effect is left to ApplyEffect.
    if (m_effect != 0)
        RestorePalette();
    else
    {
        LOGPALETTE log;
        InitLogPalette(log);
        m_palette.GetPaletteEntries(0, 256, log.palPalEntry);
        m_savedPalette.DeleteObject();
        m_savedPalette.CreatePalette(&log);
    }
    PALETTEENTRY entries[256];
    const UINT n = m_palette.GetPaletteEntries(0, 256, entries);
    // Entries 254 and 255 are left out, so the key colour stays the same under an effect.
    for (UINT i = 0; i < n && i < 254; ++i)
    {
        EffectRgb(effect, entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
        m_header.bmiColors[i] = ToQuad(entries[i]);
    }
    m_palette.SetPaletteEntries(0, n, entries);
    if (m_bLoaded && m_hBitmap)
    {
        // The bitmap's table is converted from its own entries rather than from m_palette, because
        // SetColourTable may have made the two differ.
        RGBQUAD table[256];
        const UINT count = m_hBitmap->GetColourTable(0, 256, table);
        for (UINT i = 0; i < count && i < 254; ++i)
            EffectRgb(effect, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        m_hBitmap->SetColourTable(0, count, table);
    }
}

void CIndexedImage::ApplyGrey(BOOL red, BOOL green, BOOL blue)
{
    if (!m_bLoaded)
        return;
    ChangeColours(EffectFor(red, green, blue));
}

void CIndexedImage::ApplyInvert()
{
    if (!m_bLoaded)
        return;
    ChangeColours(IMGFX_INVERT);
}

// Succeeds even when there is nothing to undo. The saved palette is not deleted, since
// ChangeColours still relies on it when one effect replaces another.
BOOL CIndexedImage::RestorePalette()
{
    if (m_bLoaded && m_effect != 0 && m_savedPalette.GetSafeHandle())
    {
        PALETTEENTRY entries[256];
        const UINT n = m_savedPalette.GetPaletteEntries(0, 256, entries);
        m_palette.SetPaletteEntries(0, n, entries);
        SetHeaderColours(entries, static_cast<int>(n));
        if (m_hBitmap)
        {
            RGBQUAD table[256];
            for (UINT i = 0; i < n; ++i)
                table[i] = ToQuad(entries[i]);
            m_hBitmap->SetColourTable(0, n, table);
        }
    }
    m_effect = 0;
    return TRUE;
}

void CIndexedImage::ApplyEffect(int effect, BOOL permanent)
{
    if (!m_bLoaded || effect < IMGFX_RESTORE || effect > IMGFX_GREY_GB)
        return;
    if (effect == IMGFX_RESTORE)
        RestorePalette();
    else
        ChangeColours(effect);
    // Set last, because ChangeColours tests the previous value and RestorePalette clears it. A
    // permanent effect is recorded as 0: its colours now count as the image's own, so the saved
    // palette is dropped below.
    m_effect = permanent ? 0 : effect;
    if (permanent || effect == IMGFX_RESTORE)
        m_savedPalette.DeleteObject();
}

void CIndexedImage::Recolour(const CIndexedImage& source, int start, int count)
{
    if (start < 0 || count <= 0 || start >= 256)
        return;
    // Keeps the range inside the 256 entries: start 250 with count 20 is cut to 6.
    count = std::min(count, 256 - start);
    // The source's own colours: those from before its temporary effect, if it has one.
    const CPalette& own = source.m_effect != 0 && source.m_savedPalette.GetSafeHandle()
                              ? source.m_savedPalette
                              : source.m_palette;
    PALETTEENTRY entries[256];
    // A shorter palette returns fewer entries, and only that many are passed on.
    const UINT n = own.GetPaletteEntries(static_cast<UINT>(start), static_cast<UINT>(count), entries);
    SetColourTable(entries, start, static_cast<int>(n));
}

// Changes just the bitmap's own table; m_palette, m_savedPalette and the header keep their
// colours.
void CIndexedImage::SetColourTable(const PALETTEENTRY* entries, int start, int count)
{
    if (!m_bLoaded || !m_hBitmap || !entries || start < 0 || count <= 0)
        return;
    // The entries are image colours; under a temporary effect the bitmap shows them with the
    // effect applied, while the saved palette keeps the image's own colours apart.
    const int length = m_hBitmap->ColourCount();
    // With 256 colours, start 200 and count 100 leave 56. A start beyond the table gives zero or
    // less and ends the call.
    const int n = std::min(count, std::min(length, 256) - start);
    if (n <= 0)
        return;
    RGBQUAD table[256];
    for (int i = 0; i < n; ++i)
    {
        PALETTEENTRY e = entries[i];
        // Uses the same limit as ChangeColours, so entries 254 and 255 are taken over unchanged.
        // Adding start matters, because i counts from the first entry passed in.
        if (m_effect != 0 && start + i < 254)
            EffectRgb(m_effect, e.peRed, e.peGreen, e.peBlue);
        table[i] = ToQuad(e);
    }
    m_hBitmap->SetColourTable(static_cast<UINT>(start), static_cast<UINT>(n), table);
}

void CIndexedImage::FixKeyColour()
{
    if (!m_bLoaded)
        return;
    // Pixels with the fixed key index become 255 first; the rest then makes sure that no other
    // entry shares the colour of entry 255, which the blits compare against.
    ReplaceIndex(kFixedKeyIndex);
    PALETTEENTRY entries[256];
    const UINT n = m_palette.GetPaletteEntries(0, 256, entries);
    if (n < 256)
        return;
    bool changed = false;
    for (int i = 0; i < 255; ++i)
    {
        PALETTEENTRY& e = entries[i];
        if (e.peRed == entries[255].peRed && e.peGreen == entries[255].peGreen &&
            e.peBlue == entries[255].peBlue)
        {
            // One step of red is enough to differ from the key and hardly visible: 255, 0, 255
            // becomes 254, 0, 255. Red 0 goes up to 1, as subtracting would wrap to 255.
            e.peRed = e.peRed == 0 ? 1 : static_cast<BYTE>(e.peRed - 1);
            changed = true;
        }
    }
    if (!changed)
        return;
    m_palette.SetPaletteEntries(0, 256, entries);
    SetHeaderColours(entries, 256);
    if (m_hBitmap)
    {
        // The bitmap's table is compared with its own entry 255, as its colours can differ from
        // those of m_palette.
        RGBQUAD table[256];
        const UINT count = m_hBitmap->GetColourTable(0, 256, table);
        if (count == 256)
        {
            for (int i = 0; i < 255; ++i)
            {
                RGBQUAD& q = table[i];
                if (q.rgbRed == table[255].rgbRed && q.rgbGreen == table[255].rgbGreen &&
                    q.rgbBlue == table[255].rgbBlue)
                    q.rgbRed = q.rgbRed == 0 ? 1 : static_cast<BYTE>(q.rgbRed - 1);
            }
            m_hBitmap->SetColourTable(0, count, table);
        }
    }
}

void CIndexedImage::ReplaceIndex(int index)
{
    // Needs 8 bits per pixel, where one byte is one index. The pixels themselves are rewritten, so
    // the former index cannot be recovered afterwards.
    if (!m_bLoaded || !m_hBitmap || m_hBitmap->BitCount() != 8)
        return;
    const BYTE value = static_cast<BYTE>(index);
    if (index < 0 || index > 255)
        return;
    const int width = m_hBitmap->Width();
    const int height = m_hBitmap->Height();
    for (int row = 0; row < height; ++row)
    {
        BYTE* p = m_hBitmap->Row(row);
        // Stops at the width, leaving the padding bytes at the end of the row alone.
        for (int col = 0; col < width; ++col)
            p[col] = p[col] == value ? BYTE(255) : p[col];
    }
}
