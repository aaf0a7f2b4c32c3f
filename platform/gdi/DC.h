#pragma once
// Memory device contexts over our own bitmaps, with the blits, lines and text the editor uses.
//
// Coordinates are logical; device = logical + viewport origin. Every drawing call is clipped
// to the clip rectangle (device coordinates, initially the whole bitmap) and to the bitmap.
// Pixel formats meet as follows: a colour source drawn into a 1-bit target gives 1 where the
// source colour equals the source context's background colour, 0 elsewhere; a monochrome
// source (1 bit without colour table) drawn into a colour target gives the target context's
// background colour for 1 and its text colour for 0; 8-bit sources drawn into 8-bit targets
// keep their indices; colours drawn into 8-bit targets take the nearest entry of the target's
// colour table. Raster operations work bitwise on the target's pixel values (index, bit or
// 0xRRGGBB).
#include "Bitmap.h"
#include "GdiObjects.h"
#include "Palette.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

class QImage;
class QPainter;

// Keyed copies of 8-bit sources into a 32-bit picture, recorded instead of drawn
// (CDC::BeginRecording), to be replayed later band by band, on any thread.
struct CBlitRecording
{
    struct Colours // the keyed look-up table of a source as it was when recorded
    {
        std::array<DWORD, 256> keyed;
        DWORD key;
        int count;
        BYTE k0, k1;
    };
    struct Blit
    {
        const CDibSection* source;
        const Colours* colours;
        CRect target;   // device pixels of the picture
        int offX, offY; // source pixel = target pixel + offset
    };
    std::vector<Blit> blits;
    std::deque<Colours> colours;
    std::unordered_map<const CDibSection*, std::pair<unsigned, const Colours*>> current;
    bool failed = false; // a call that is not a keyed copy of an 8-bit source came
    void Clear();
    // Draws the recorded copies (those of only, when given), in order, into rows first ..
    // last - 1 of target (32 bits, the picture's device pixels). The sources must be unchanged
    // since the recording.
    void Replay(CDibSection& target, int first, int last,
                const std::vector<std::uint32_t>* only = nullptr) const;
};

class CDC
{
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context (dc, or the screen when null, is only a hint); no bitmap selected.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // A context that draws through painter (a window's paint) inside area (device
    // coordinates: the part to be painted, which no clip rectangle can widen). Blits from
    // memory contexts put the source bitmap's own pixels on the painter, without a copy for
    // 32-bit, 24-bit, 8-bit and 1-bit top-down bitmaps. Supported there: BitBlt and
    // StretchBlt with SRCCOPY, SRCAND, SRCPAINT and SRCINVERT, PatBlt, FillSolidRect, lines
    // and text; pixels cannot be read. StretchBlt there scales as Qt does (HALFTONE smooth,
    // other modes the nearest pixel as Qt picks it).
    BOOL AttachPainter(QPainter* painter, const RECT& area);
    QPainter* GetPainter() const { return m_painter; }

    CBitmap* SelectObject(CBitmap* bitmap);
    HBITMAP SelectBitmap(HBITMAP bitmap);
    HBITMAP GetCurrentBitmap() const { return m_bitmap; }
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    CPalette* GetCurrentPalette() const { return m_palette; }

    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_bkColour; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return m_stretchMode; }

    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const { return m_origin; }

    // The clip rectangle: IntersectClipRect narrows it (logical coordinates), SelectClipRect
    // sets it (device coordinates; null: the whole bitmap). They return 1 when the clip area
    // is empty, 2 otherwise.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT& rect)
    {
        return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    int SelectClipRect(const RECT* deviceRect);
    // The clip area in logical coordinates.
    int GetClipBox(RECT* rect) const;
    BOOL RectVisible(const RECT& rect) const;

    int GetDeviceCaps(int index) const;

    // Until EndRecording, keyed copies (TransparentBlt of equal sizes) from 8-bit sources are
    // recorded into recording, as if a 32-bit bitmap of bounds (device pixels, from (0, 0))
    // were selected; every other drawing call draws nothing and marks the recording failed.
    void BeginRecording(CBlitRecording* recording, const SIZE& bounds);
    void EndRecording();

    COLORREF GetPixel(int x, int y) const; // CLR_INVALID outside
    COLORREF SetPixel(int x, int y, COLORREF colour);

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // rop4 = MAKEROP4(fore, back): fore where the mask bit is 1, back where it is 0. The mask is
    // a 1-bit bitmap; mask pixels outside it count as 1.
    BOOL MaskBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, CBitmap& mask,
                 int maskX, int maskY, DWORD rop4);
    // Copies every source pixel whose colour is not key; sizes may differ (nearest pixel).
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                        int srcHeight, UINT key);
    // COLORONCOLOR (and BLACKONWHITE, WHITEONBLACK): the source pixel under the centre of each
    // target pixel, (2 i + 1) srcWidth / (2 width). HALFTONE: each target pixel is the rounded
    // mean colour of the source pixels i srcWidth / width .. (i + 1) srcWidth / width - 1 (at
    // least the centre pixel), the same for rows. Widths and heights must be positive.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                    int srcHeight, DWORD rop);
    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);

    // Lines with the selected pen, from the current position to (x, y) excluding the end point,
    // by Bresenham's algorithm (x-major when |dx| >= |dy|, error starting at half the major
    // step, ties stepping towards the end point). A pen of width w plots a w x w square whose
    // top-left is (px - w / 2, py - w / 2) at every point.
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_position; }

    // Text with Qt fonts in the text colour; with OPAQUE background the text's box is filled
    // with the background colour first. Only 24- and 32-bit bitmaps take text.
    BOOL TextOut(int x, int y, const QString& text);
    int DrawText(const QString& text, RECT* rect, UINT format);
    CSize GetTextExtent(const QString& text) const;

private:
    bool DeviceClip(int x, int y, int width, int height, CRect& out) const;
    // The device extent drawn into: the bitmap's, or the recording's bounds.
    CRect Extent() const;
    // True while recording, which a drawing call other than a keyed copy makes fail.
    bool RefuseWhileRecording() const
    {
        if (m_recording)
            m_recording->failed = true;
        return m_recording != nullptr;
    }
    // The device clip of a painter context: the clip rectangle within the paint area.
    CRect PainterClip() const;
    BOOL PainterBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PainterFill(int x, int y, int width, int height, DWORD rop, COLORREF colour);
    BOOL RecordKeyed(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                     int srcHeight, UINT key);
    DWORD ToTargetFormat(DWORD rgb) const;
    bool PaintText(const QString& text, const RECT& rect, UINT format, bool calcOnly, RECT* out);

    HBITMAP m_bitmap = nullptr;
    CBitmap* m_bitmapObject = nullptr;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    CPalette* m_palette = nullptr;
    COLORREF m_bkColour = RGB(255, 255, 255);
    COLORREF m_textColour = RGB(0, 0, 0);
    int m_bkMode = OPAQUE;
    int m_stretchMode = BLACKONWHITE;
    CPoint m_origin;
    CPoint m_position;
    bool m_clipSet = false;
    CRect m_clip; // device coordinates, valid while m_clipSet
    bool m_created = false;
    QPainter* m_painter = nullptr;
    CRect m_paintArea; // device coordinates, with m_painter
    CBlitRecording* m_recording = nullptr;
    CRect m_recordBounds;
    // Extents of texts measured in m_extentFont, so that a text drawn again is not measured again.
    mutable QFont m_extentFont;
    mutable QHash<QString, CSize> m_extents;
    // Texts drawn without a background into a 32-bit bitmap, as premultiplied pictures of
    // their pixels in m_extentFont (keyed by text and colour), so that a text drawn again is
    // not shaped and rasterised again.
    mutable QHash<QString, QImage> m_textPictures;
    const QImage& TextPicture(const QString& text, const QFont& font, const CSize& extent);
    // The bitmap's pixels as an image for text, kept (with its paint engine) while it shows them.
    QImage m_textView;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
