/*
 * Keeps the attributes of drawing objects as plain values, with a created flag in place of a
 * system handle. Creating an object overwrites its attributes and sets the flag; GetSafeHandle
 * then yields the object's own address, so a copy has a different handle. DeleteObject only clears
 * the flag, and the attributes stay readable.
 */
#pragma once
// Pens, brushes and fonts selected into a device context.
#include "GdiTypes.h"

#include <QFont>
#include <QString>

class CPen
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour)
    {
        m_style = style;
        // Widths of 0 and below become 1, so Width() is at least 1.
        m_width = width < 1 ? 1 : width;
        m_colour = colour;
        m_created = true;
        return TRUE;
    }
    BOOL DeleteObject()
    {
        m_created = false;
        return TRUE;
    }
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Colour() const { return m_colour; }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_colour = 0;
    bool m_created = false;
};

// Solid brushes only.
class CBrush
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour)
    {
        m_colour = colour;
        m_created = true;
        return TRUE;
    }
    BOOL DeleteObject()
    {
        m_created = false;
        return TRUE;
    }
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    COLORREF Colour() const { return m_colour; }

private:
    COLORREF m_colour = 0;
    bool m_created = false;
};

class CFont
{
public:
    // height: pixel height of the characters (negative values are taken as positive; 0 keeps
    // the default size); weight: 400 normal, 700 bold.
    BOOL CreateFont(int height, int weight, const QString& face)
    {
        m_font = QFont(face);
        // QFont takes only positive pixel sizes, hence the sign change: -12 and 12 both give 12
        // pixels.
        if (height != 0)
            m_font.setPixelSize(height < 0 ? -height : height);
        // Two weights are kept, split at 600: 500 becomes Normal, 600 and 900 become Bold.
        m_font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
        m_created = true;
        return TRUE;
    }
    BOOL CreatePointFont(int tenthsOfPoint, const QString& face)
    {
        m_font = QFont(face);
        // Dividing by 10.0 keeps the fraction: 105 gives 10.5 points.
        m_font.setPointSizeF(tenthsOfPoint / 10.0);
        m_created = true;
        return TRUE;
    }
    BOOL DeleteObject()
    {
        m_created = false;
        return TRUE;
    }
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    const QFont& Font() const { return m_font; }

private:
    QFont m_font;
    bool m_created = false;
};
