/*
 * Makes DIB sections and passes them between raw handles and the object that owns one. Both
 * creation routes keep the new section in a unique_ptr until it is released to the caller or into
 * m_dib. Creating and attaching need an empty object, so DeleteObject or Detach comes first; after
 * Detach the caller must free the handle.
 */
#include "Bitmap.h"

#include "DC.h"

#include <cstring>

HBITMAP CreateDIBSection(CDC*, const BITMAPINFO* info, void** bits)
{
    if (bits)
        *bits = nullptr;
    if (!info)
        return nullptr;
    std::unique_ptr<CDibSection> dib = CDibSection::Create(info->bmiHeader, info->bmiColors);
    if (!dib)
        return nullptr;
    if (bits)
        *bits = dib->Bits();
    return dib.release();
}

void DeleteBitmap(HBITMAP bitmap)
{
    delete bitmap;
}

CBitmap& CBitmap::operator=(CBitmap&& other) noexcept
{
    if (this != &other)
    {
        // The section held so far is deleted before the other's is taken; the test above keeps a
        // self-move from deleting its own.
        DeleteObject();
        m_dib = other.m_dib;
        other.m_dib = nullptr;
    }
    return *this;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    const bool mono = dc && dc->GetCurrentBitmap() && dc->GetCurrentBitmap()->BitCount() == 1;
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bits, const void* data)
{
    if (m_dib || planes != 1)
        return FALSE;
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biBitCount = static_cast<WORD>(bits);
    // A negative height would have become a positive biHeight, so only heights from 1 up pass.
    if (height < 1)
        return FALSE;
    std::unique_ptr<CDibSection> dib = CDibSection::Create(header, nullptr, bits == 1);
    if (!dib)
        return FALSE;
    if (data)
    {
        // Three pixels of 24 bits give (72 + 15) >> 4 = 5 words, 10 bytes. The section's stride
        // may differ, so rows are copied singly at the shorter length.
        const int rowBytes = ((width * static_cast<int>(bits) + 15) >> 4) << 1;
        const auto* src = static_cast<const BYTE*>(data);
        for (int y = 0; y < height; ++y)
            std::memcpy(dib->Row(y), src + static_cast<std::size_t>(y) * rowBytes,
                        static_cast<std::size_t>(std::min(rowBytes, dib->Stride())));
    }
    m_dib = dib.release();
    return TRUE;
}

BOOL CBitmap::Attach(HBITMAP bitmap)
{
    if (m_dib || !bitmap)
        return FALSE;
    m_dib = bitmap;
    return TRUE;
}

HBITMAP CBitmap::Detach()
{
    HBITMAP dib = m_dib;
    m_dib = nullptr;
    return dib;
}

BOOL CBitmap::DeleteObject()
{
    if (!m_dib)
        return FALSE;
    delete m_dib;
    m_dib = nullptr;
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* out) const
{
    if (!m_dib || !out)
        return 0;
    out->bmWidth = m_dib->Width();
    out->bmHeight = m_dib->Height();
    out->bmWidthBytes = m_dib->Stride();
    out->bmPlanes = 1;
    out->bmBitsPixel = static_cast<WORD>(m_dib->BitCount());
    out->bmBits = m_dib->Bits();
    return static_cast<int>(sizeof(BITMAP));
}
