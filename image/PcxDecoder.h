#pragma once
// Decodes a PCX file held in memory into an indexed image.
#include "IndexedImage.h"

#include <memory>

class CPcxDecoder : public CIndexedImage
{
public:
    BOOL LoadFromMemory(const BYTE* data, const std::string& path, std::size_t size) override;

    BOOL BuildPalette();
    BOOL BuildMonoPalette();
    BOOL BuildCgaPalette();
    BOOL BuildEgaPalette();
    BOOL BuildVgaPalette();
    BOOL BuildHalftonePalette();
    BOOL BuildDib();
    // Decodes one scan line of m_lineSize bytes; the run state carries over between lines.
    int DecodeLine(BYTE* line, int& runCount, BYTE& runValue);
    BOOL ConvertLine(const BYTE* line, int row);
    void ConvertLine1x3(const BYTE* line, BYTE* out);
    void ConvertLine1x4(const BYTE* line, BYTE* out);
    void ConvertLine2x4(const BYTE* line, BYTE* out);

private:
    void CreateFrom(LOGPALETTE& log);
    int Bits() const { return m_header[3]; }
    int Planes() const { return m_header[65]; }
    int BytesPerPlaneLine() const { return m_header[66] | (m_header[67] << 8); }

    const BYTE* m_read = nullptr;
    const BYTE* m_end = nullptr;
    BYTE* m_pixels = nullptr;
    const BYTE* m_vgaPalette = nullptr; // null when the file cannot hold the block
    int m_height = 0;
    int m_stride = 0;
    int m_lineSize = 0;
    int m_width = 0;
    const BYTE* m_header = nullptr;
    std::unique_ptr<CNearestIndexCache> m_cache;
};
