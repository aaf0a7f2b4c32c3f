/*
 * Declares a decoder that is itself a CIndexedImage, so CIndexedImage::LoadFromMemory can run it
 * on a buffer and then take over its bitmap and palette with CopyFrom.
 */
#pragma once
// Decodes a Windows bitmap file held in memory into an indexed image.
#include "IndexedImage.h"

class CBmpDecoder : public CIndexedImage
{
public:
    BOOL LoadFromMemory(const BYTE* data, const std::string& path, std::size_t size) override;

    BOOL BuildPaletteQuad(int count);
    BOOL BuildPaletteTriple(int count);
    void BuildHalftonePalette();
    BOOL BuildDib();

private:
    // m_read must not lie beyond m_end: the difference is made unsigned, so -1 would become a huge
    // byte count and pass for plenty of data left.
    std::size_t Remaining() const { return static_cast<std::size_t>(m_end - m_read); }
    bool RowsPresent() const;
    BYTE* DibRow(int storedRow);
    void Convert1Bit();
    void Convert4Bit();
    void Convert8Bit();
    void Convert16Bit();
    void Convert24Bit();
    void Convert32Bit();
    void ConvertBitfields16();
    void ConvertBitfields32();
    void ConvertBitfields(int bytes);
    void DecodeRle(bool fourBits);

    const BYTE* m_start = nullptr;
    const BYTE* m_read = nullptr;
    const BYTE* m_end = nullptr;
    BYTE* m_pixels = nullptr;
    int m_compression = 0;
    DWORD m_blueMask = 0;
    DWORD m_greenMask = 0;
    DWORD m_redMask = 0;
    int m_coloursUsed = 0;
    bool m_coreHeader = false;
    int m_height = 0;
    int m_destStride = 0;
    int m_srcStride = 0;
    int m_width = 0;
    WORD m_bitsPerPixel = 0;
};
