#pragma once
// An 8-bit palettized picture with its own palette, cut into equal cells and drawn with
// palette index 255 as the transparent colour.
#include "Bitmap.h"
#include "DC.h"
#include "Palette.h"

#include <cstddef>
#include <string>

constexpr int IMGFX_RESTORE = 0;
constexpr int IMGFX_INVERT = 1;
constexpr int IMGFX_GREY = 2;
constexpr int IMGFX_GREY_R = 3;
constexpr int IMGFX_GREY_G = 4;
constexpr int IMGFX_GREY_B = 5;
constexpr int IMGFX_GREY_RG = 6;
constexpr int IMGFX_GREY_RB = 7;
constexpr int IMGFX_GREY_GB = 8;

// Process-wide transparent blit modes.
constexpr int BLIT_MASKS = 0;
constexpr int BLIT_MASKBLT = 1;
constexpr int BLIT_TRANSPARENTBLT = 2;

// Bytes per row of a bitmap: rows padded to a multiple of 4 bytes.
int DibStride(int width, int bits);

// Make the colour-keyed blit available to the mode probe (start-up) and withdraw it (exit).
void LoadTransparentBlt();
void FreeTransparentBlt();

class CIndexedImage
{
public:
    CIndexedImage();
    virtual ~CIndexedImage();
    CIndexedImage(const CIndexedImage&) = delete;
    CIndexedImage& operator=(const CIndexedImage&) = delete;

    // Geometry and life.
    void Reset(BOOL deletePalette);
    void InitHeader(int width, int height);
    int InitHeaderBits(int width, int height, int bits);
    static void InitLogPalette(LOGPALETTE& out);
    void SetWholeImageCell();
    void SetCellGeometry(int cellWidth, int cellHeight, int columns);
    CSize GetCellSize() const { return CSize(m_cellWidth, m_cellHeight); }
    int GetCellCount() const;
    HBITMAP GetBitmapHandle() const { return m_hBitmap; }
    CBitmap& GetBitmap() { return m_bitmap; }
    CPalette& GetPalette() { return m_palette; }
    const CPalette& GetPalette() const { return m_palette; }
    BOOL IsLoaded() const { return m_bLoaded; }
    int GetWidth() const { return m_header.bmiHeader.biWidth; }
    int GetHeight() const;
    int GetColumns() const { return m_columns; }
    int GetEffect() const { return m_effect; }
    const BITMAPINFO& GetHeader() const { return m_header; }

    // Loading.
    BOOL LoadFile(const std::string& path);
    virtual BOOL LoadFromMemory(const BYTE* data, const std::string& path, std::size_t size);
    BOOL LoadSheet(const std::string& path, int columns, int rows);
    BOOL LoadSheetCells(const std::string& path, int cellWidth, int cellHeight, int columns);
    void CopyFrom(CIndexedImage& source);
    BYTE* CreateBlank(CDC* dc);

    // Derived images.
    BOOL CopyRect(const CIndexedImage& source, int x, int y, int width, int height);
    BOOL ExtractCell(const CIndexedImage& source, int cell);
    BOOL MakeSwatch(int width, int height, int index, CBitmap& out, BOOL trueColour) const;

    // Drawing.
    BOOL Draw(CDC& dc, int x, int y, int cell);
    BOOL DrawRect(CDC& dc, int x, int y, int srcX, int srcY, int width, int height);
    int ProbeTransparency();
    BOOL BlitMasked(CDC& dc, int x, int y, int srcX, int srcY, int width, int height);
    BOOL BlitMaskBlt(CDC& dc, int x, int y, int srcX, int srcY, int width, int height);
    BOOL BlitTransparentBlt(CDC& dc, int x, int y, int srcX, int srcY, int width, int height);
    static int GetBlitMode();
    static void SetBlitMode(int mode);
    static int GetStretchCaps();

    // Palette effects and colours.
    void ApplyEffect(int effect, BOOL permanent);
    void ApplyGrey(BOOL red, BOOL green, BOOL blue);
    void ApplyInvert();
    BOOL RestorePalette();
    void Recolour(const CIndexedImage& source, int start, int count);
    void SetColourTable(const PALETTEENTRY* entries, int start, int count);
    void FixKeyColour();
    void ReplaceIndex(int index);
    COLORREF GetKeyColour() const;

protected:
    // The index that FixKeyColour makes transparent too: true-colour pixels never map to it.
    static constexpr int kFixedKeyIndex = 254;
    // Creates the DIB section from the header; false when it cannot be made.
    bool CreateSection(void** bits);
    void SetHeaderColours(const PALETTEENTRY* entries, int count);
    void ChangeColours(int effect);

    BOOL m_bLoaded = FALSE;
    BITMAPINFO m_header;
    CBitmap m_bitmap;
    CPalette m_palette;
    CPalette m_savedPalette;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_effect = 0;
    HBITMAP m_hBitmap = nullptr;
    int m_columns = 1;
};
