/*
 * Loads the input through the given decoder, then runs an accepted image through copying, drawing,
 * effects and recolouring to exercise those paths too.
 */
#pragma once
// Feeds arbitrary bytes to an image decoder and draws whatever it accepts.
#include "DC.h"
#include "IndexedImage.h"

#include <cstddef>
#include <cstdint>

template <class Decoder>
int FuzzDecoder(const std::uint8_t* data, std::size_t size)
{
    Decoder decoder;
    // Rejected input is a normal result and ends the run.
    if (!decoder.LoadFromMemory(data, "fuzz", size))
        return 0;
    CIndexedImage image;
    image.CopyFrom(decoder);
    image.SetCellGeometry(7, 5, 3);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap back;
    back.CreateCompatibleBitmap(nullptr, 16, 16);
    dc.SelectObject(&back);
    // Starts below the first cell; x runs from -5 to 7.
    for (int cell = -1; cell < 4; ++cell)
        image.Draw(dc, cell * 3 - 2, 1, cell);
    image.ApplyEffect(IMGFX_GREY, FALSE);
    image.Recolour(image, 0, 256);
    image.ApplyEffect(IMGFX_RESTORE, FALSE);
    CIndexedImage piece;
    piece.CopyRect(image, -3, 2, 9, 4);
    return 0;
}
