#pragma once
// Bitmap handles and the CBitmap object that owns one.
#include "DibSection.h"

class CDC;

using HBITMAP = CDibSection*;

// A new DIB section (owned by the caller until attached to a CBitmap or deleted with
// DeleteBitmap); *bits receives its pixel memory. Null when the header is not supported.
HBITMAP CreateDIBSection(CDC* dc, const BITMAPINFO* info, void** bits);
void DeleteBitmap(HBITMAP bitmap);

class CBitmap
{
public:
    CBitmap() = default;
    ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    CBitmap(CBitmap&& other) noexcept : m_dib(other.m_dib) { other.m_dib = nullptr; }
    CBitmap& operator=(CBitmap&& other) noexcept;

    // A top-down bitmap of the device context's depth: 1 bit when dc has a 1-bit bitmap
    // selected, else 32 bits (also for a null dc, the screen).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // bits 1 gives a monochrome bitmap (no colour table), 8 an 8-bit one with a black table,
    // 24 and 32 colour bitmaps; data (optional) holds the rows, top first, 2-byte aligned.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bits, const void* data);
    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return m_dib; }
    operator HBITMAP() const { return m_dib; }
    int GetBitmap(BITMAP* out) const;

private:
    HBITMAP m_dib = nullptr;
};
