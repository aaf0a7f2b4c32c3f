// The indexed image: loading, cells, derived images, the three transparent blits, effects.
#include "IndexedImage.h"
#include "ArtWriter.h"
#include "ScriptedDriver.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace
{
// Reads one colour from the palette object, while TableRgb below reads the same index from the
// bitmap's own colour table. The image holds both, so tests look at each one to catch a change
// that reaches just one of them.
PALETTEENTRY Entry(const CIndexedImage& image, int i)
{
    PALETTEENTRY e{};
    image.GetPalette().GetPaletteEntries(static_cast<UINT>(i), 1, &e);
    return e;
}

// The result is packed as 0xRRGGBB, so {10, 200, 30} reads as 0x0AC81E. A COLORREF has red in the
// low byte instead, so the two kinds of value must not be compared directly.
DWORD TableRgb(const CIndexedImage& image, int i)
{
    RGBQUAD q{};
    image.GetBitmapHandle()->GetColourTable(static_cast<UINT>(i), 1, &q);
    return QuadToRgb(q);
}

// The name "mem" comes back in the message text when the load fails, which a later test relies on.
bool Load(CIndexedImage& image, const art::Bytes& b)
{
    return image.LoadFromMemory(b.data(), "mem", b.size());
}

// A 32-bit back buffer filled with a colour that no sheet uses.
struct Back
{
    Back(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, w, h);
        // The bitmap has to be selected before the fill, since a fresh memory context does not
        // draw into it. Pixels that still hold the fill colour later on were not painted by the
        // image.
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(1, 200, 3));
    }
    CDibSection& Dib() { return *bitmap.GetSafeHandle(); }
    // Declared before dc, and so destroyed after it: the bitmap outlives the context that has it
    // selected.
    CBitmap bitmap;
    CDC dc;
};
} // namespace

TEST(IndexedImage, PcxAndBmpOfOnePictureLoadAlike)
{
    // A sheet of 4 columns and 2 rows of 16 x 8 cells, so a picture of 64 x 16 pixels.
    const art::Picture p = art::MakeSheet(5, 16, 8, 4, 2);
    CIndexedImage pcx, bmp;
    ASSERT_TRUE(Load(pcx, art::WritePcx(p)));
    ASSERT_TRUE(Load(bmp, art::WriteBmp(p, {.bits = 8})));
    ASSERT_EQ(pcx.GetWidth(), bmp.GetWidth());
    ASSERT_EQ(pcx.GetHeight(), bmp.GetHeight());
    // Rows are compared over the picture's width, which keeps any padding at the end of a stored
    // row out of the test.
    for (int y = 0; y < p.height; ++y)
        ASSERT_EQ(0, std::memcmp(pcx.GetBitmapHandle()->Row(y), bmp.GetBitmapHandle()->Row(y), p.width)) << y;
    for (int i = 0; i < 256; ++i)
    {
        EXPECT_EQ(Entry(pcx, i).peRed, Entry(bmp, i).peRed) << i;
        EXPECT_EQ(Entry(pcx, i).peBlue, Entry(bmp, i).peBlue) << i;
        EXPECT_EQ(TableRgb(pcx, i), TableRgb(bmp, i)) << i;
    }
}

TEST(IndexedImage, LoadFailuresShowOneMessage)
{
    QTemporaryDir dir;
    const std::string good = dir.filePath("good.pcx").toStdString();
    const std::string junk = dir.filePath("junk.pcx").toStdString();
    ASSERT_TRUE(art::WriteSheetPcx(good, 0, 8, 8, 2, 1));
    // This file exists and has content, but no supported format; the empty file below takes a
    // different path and gives another message.
    ASSERT_TRUE(art::WriteFile(junk, art::Bytes(300, 0x41)));
    const std::string empty = dir.filePath("empty.pcx").toStdString();
    ASSERT_TRUE(art::WriteFile(empty, {}));
    // One image goes through all the blocks, so each block starts from the picture that the one
    // before it left.
    CIndexedImage image;
    {
        CScriptedDriver driver;
        EXPECT_TRUE(image.LoadFile(good));
        // A plain LoadFile treats the whole 16 x 8 picture as a single cell.
        EXPECT_EQ(image.GetCellCount(), 1);
        // LoadSheet is given columns and rows and works out the cell size: 16 / 2 by 8 / 1 is 8 x
        // 8.
        EXPECT_TRUE(image.LoadSheet(good, 2, 1));
        EXPECT_EQ(image.GetCellSize(), CSize(8, 8));
        EXPECT_EQ(image.GetCellCount(), 2);
        // LoadSheetCells is given the cell size and the columns. With cells of 4 x 2 the height of
        // 8 holds 4 rows, so 4 * 4 = 16 cells.
        EXPECT_TRUE(image.LoadSheetCells(good, 4, 2, 4));
        EXPECT_EQ(image.GetCellCount(), 16);
    }
    {
        CScriptedDriver driver;
        driver.ExpectMessageText("不能打开文件: " + empty + ". 检查Vorn");
        // An empty file is reported with the same text as a missing one, and the result is still
        // true. Callers can't take true to mean that a new picture was loaded.
        EXPECT_TRUE(image.LoadFile(empty));
        EXPECT_EQ(driver.Shown().size(), 1u);
    }
    {
        CScriptedDriver driver;
        const std::string missing = dir.filePath("missing.pcx").toStdString();
        driver.ExpectMessageText("不能打开文件: " + missing + ". 检查Vorn");
        EXPECT_TRUE(image.LoadFile(missing)); // the old picture stays
        // 16 is the width of good.pcx, so its picture has survived both failed loads.
        EXPECT_EQ(image.GetWidth(), 16);
        EXPECT_EQ(driver.Shown().at(0).type, MB_ICONERROR);
    }
    {
        CScriptedDriver driver;
        driver.ExpectMessageText("错误: 不支持图像格式. 不能打开文件: " + junk + ".");
        // Unsupported content is handled differently from a file that can't be opened: the result
        // is false and the old picture is dropped, which leaves no cells and nothing to draw.
        EXPECT_FALSE(image.LoadSheet(junk, 2, 1));
        EXPECT_EQ(driver.Shown().size(), 1u);
        EXPECT_EQ(driver.Shown().at(0).type, MB_OK);
        EXPECT_EQ(image.GetCellCount(), 0);
        CDC dc;
        EXPECT_FALSE(image.Draw(dc, 0, 0, 0));
    }
}

TEST(IndexedImage, CellGeometry)
{
    CIndexedImage sheet;
    ASSERT_TRUE(Load(sheet, art::WritePcx(art::MakeSheet(0, 32, 16, 4, 3))));
    sheet.SetCellGeometry(32, 16, 4);
    EXPECT_EQ(sheet.GetCellCount(), 12);
    CIndexedImage cell;
    ASSERT_TRUE(cell.ExtractCell(sheet, 5)); // column 1, row 1: source (32, 16)
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const int want = art::CellPixelIndex(5, x, y);
            ASSERT_EQ(cell.GetBitmapHandle()->Row(y)[x], want) << x << "," << y;
        }
    // A zero in any one of cell width, cell height or columns must give a sheet with no cells.
    for (auto [w, h, cols] : {std::tuple{0, 16, 4}, std::tuple{32, 0, 4}, std::tuple{32, 16, 0}})
    {
        sheet.SetCellGeometry(w, h, cols);
        EXPECT_EQ(sheet.GetCellCount(), 0);
    }
    // The loop left the sheet without cells. With the geometry set again, the two refusals below
    // come from the cell number: valid ones run from 0 to 11.
    sheet.SetCellGeometry(32, 16, 4);
    Back back(64, 32);
    EXPECT_FALSE(sheet.Draw(back.dc, 0, 0, 12));
    EXPECT_FALSE(sheet.Draw(back.dc, 0, 0, -1));
    // Pixel (1, 0) is one that cell 0 would paint, while (0, 0) is transparent there and would
    // prove nothing.
    EXPECT_EQ(back.dc.GetPixel(1, 0), RGB(1, 200, 3));
    // The target held cell 5 until now. A failed extraction empties it, so a caller can't go on
    // using the old picture by mistake.
    EXPECT_FALSE(cell.ExtractCell(sheet, 40));
    EXPECT_FALSE(cell.IsLoaded());
}

TEST(IndexedImage, CopyRectClipsToTheSource)
{
    CIndexedImage sheet;
    ASSERT_TRUE(Load(sheet, art::WritePcx(art::MakeSheet(0, 4, 4, 1, 1))));
    CIndexedImage piece;
    // The piece keeps the requested size of 4 x 3 even where the source has no pixels. Row 0 is
    // source row -1, and row 1 starts at source (2, 0), so its element 2 is source x = 4, the
    // first column past the edge. Such places are filled with the transparent index 255.
    ASSERT_TRUE(piece.CopyRect(sheet, 2, -1, 4, 3));
    EXPECT_EQ(piece.GetWidth(), 4);
    EXPECT_EQ(piece.GetHeight(), 3);
    EXPECT_EQ(piece.GetBitmapHandle()->Row(0)[0], 255); // above the source
    EXPECT_EQ(piece.GetBitmapHandle()->Row(1)[0], art::CellPixelIndex(0, 2, 0));
    EXPECT_EQ(piece.GetBitmapHandle()->Row(1)[2], 255); // right of the source
    CIndexedImage empty;
    // A source without a picture empties the target too.
    EXPECT_FALSE(piece.CopyRect(empty, 0, 0, 2, 2));
    EXPECT_FALSE(piece.IsLoaded());
}

TEST(IndexedImage, TheThreeBlitModesGiveIdenticalPixels)
{
    CIndexedImage sheet;
    ASSERT_TRUE(Load(sheet, art::WritePcx(art::MakeSheet(2, 20, 12, 3, 2))));
    sheet.SetCellGeometry(20, 12, 3);
    // The blit mode is shared by all images, so it is put back after the loop to keep later tests
    // independent of this one.
    const int saved = CIndexedImage::GetBlitMode();
    std::vector<std::vector<BYTE>> results;
    for (int mode : {BLIT_MASKS, BLIT_MASKBLT, BLIT_TRANSPARENTBLT})
    {
        CIndexedImage::SetBlitMode(mode);
        Back back(50, 30);
        // The moved origin and the clip make each mode prove that it respects both. In device
        // pixels the clip runs from (3, 2) to (43, 24) inside a buffer of 50 x 30.
        back.dc.SetViewportOrg(3, 2);
        back.dc.IntersectClipRect(0, 0, 40, 22);
        // Cell 0 starts at (-10, -4), off the top left, and cell 5 at (25, 11) runs past the right
        // and bottom of the clip. The cells also overlap, so a mode that overwrites pixels under
        // transparent ones shows up.
        for (int cell = 0; cell < 6; ++cell)
            EXPECT_TRUE(sheet.Draw(back.dc, cell * 7 - 10, cell * 3 - 4, cell));
        EXPECT_TRUE(sheet.DrawRect(back.dc, 30, 10, 50, 15, 20, 20)); // reaches past the sheet
        const auto* bits = back.Dib().Bits();
        // The bytes are copied because the buffer goes away with back at the end of the pass.
        results.emplace_back(bits, bits + back.Dib().ByteSize());

        // Cell 4 (column 1, row 1) at (5, 3): key pixels keep the target, others show the sheet.
        Back one(30, 20);
        EXPECT_TRUE(sheet.Draw(one.dc, 5, 3, 4));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
            {
                COLORREF want = RGB(1, 200, 3);
                // A cell of 20 x 12 at (5, 3) covers x from 5 to 24 and y from 3 to 14; outside it
                // the fill colour must be intact.
                if (x >= 5 && x < 25 && y >= 3 && y < 15)
                {
                    const int index = art::CellPixelIndex(4, x - 5, y - 3);
                    const art::Rgb c = art::SheetColour(2, index);
                    // Index 255 is the transparent one, so want keeps the fill colour there.
                    if (index != 255)
                        want = RGB(c.r, c.g, c.b);
                }
                ASSERT_EQ(one.dc.GetPixel(x, y), want) << "mode " << mode << " at " << x << "," << y;
            }
    }
    // The mode is restored before the last draw, which therefore runs in whatever mode was set
    // when the test began.
    CIndexedImage::SetBlitMode(saved);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[1], results[2]);

    // Transparent pixels keep the target; others show the sheet's colours.
    Back back(20, 12);
    sheet.Draw(back.dc, 0, 0, 0);
    const art::Rgb c = art::SheetColour(2, art::CellPixelIndex(0, 1, 0));
    EXPECT_EQ(back.dc.GetPixel(1, 0), RGB(c.r, c.g, c.b));
    EXPECT_EQ(back.dc.GetPixel(0, 0), RGB(1, 200, 3));
}

// An extracted cell takes over the shown colours and the effect, and also the colours that lie
// beneath the effect, so that it can undo the effect on its own.
TEST(IndexedImage, ExtractedCellRestoresItsOwnColours)
{
    CIndexedImage sheet;
    ASSERT_TRUE(Load(sheet, art::WritePcx(art::MakeSheet(6, 4, 4, 2, 1))));
    sheet.SetCellGeometry(4, 4, 2);
    // FALSE makes the effect temporary: the sheet's own colours are kept for a later restore.
    sheet.ApplyEffect(IMGFX_GREY_R, FALSE);
    CIndexedImage icon;
    ASSERT_TRUE(icon.ExtractCell(sheet, 1));
    EXPECT_EQ(icon.GetEffect(), IMGFX_GREY_R);
    const art::Rgb c = art::SheetColour(6, 20);
    // The expected value is packed as 0xRRGGBB to match TableRgb. Entry 20 must differ from it
    // first, or the restore below would prove nothing.
    EXPECT_NE(TableRgb(icon, 20), (DWORD(c.r) << 16) | (DWORD(c.g) << 8) | c.b);
    EXPECT_TRUE(icon.RestorePalette());
    EXPECT_EQ(TableRgb(icon, 20), (DWORD(c.r) << 16) | (DWORD(c.g) << 8) | c.b);
    EXPECT_EQ(Entry(icon, 20).peGreen, c.g);
    EXPECT_EQ(sheet.GetEffect(), IMGFX_GREY_R); // the sheet keeps its effect
}

// Callers may use an image whose load failed without asking first: drawing returns false, and
// changes do nothing and leave no state behind.
TEST(IndexedImage, AnImageWithoutPictureIgnoresEveryOperation)
{
    CIndexedImage image;
    CScriptedDriver driver;
    driver.ExpectMessageText("错误: 不支持图像格式. 不能打开文件: mem.");
    const art::Bytes junk(200, 0x41);
    EXPECT_FALSE(Load(image, junk));
    Back back(8, 8);
    image.SetCellGeometry(4, 4, 2);
    EXPECT_EQ(image.GetCellCount(), 0);
    EXPECT_FALSE(image.Draw(back.dc, 0, 0, 0));
    EXPECT_FALSE(image.DrawRect(back.dc, 0, 0, 0, 0, 4, 4));
    image.ApplyEffect(IMGFX_INVERT, FALSE);
    // The effect is not even recorded, so nothing is pending if a picture is loaded later.
    EXPECT_EQ(image.GetEffect(), 0);
    const PALETTEENTRY red{255, 0, 0, 0};
    image.SetColourTable(&red, 0, 1);
    // The image serves as its own source here, which is the call that normally brings back its own
    // colours.
    image.Recolour(image, 0, 256);
    image.FixKeyColour();
    image.ReplaceIndex(3);
    // With nothing to restore the result is still true, unlike the draws above.
    EXPECT_TRUE(image.RestorePalette());
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(image.GetBitmapHandle(), nullptr);
    EXPECT_EQ(back.dc.GetPixel(0, 0), RGB(1, 200, 3));
}

TEST(IndexedImage, ProbeChoosesTheColourKeyedBlit)
{
    CIndexedImage image;
    ASSERT_TRUE(Load(image, art::WritePcx(art::MakeSheet(0, 4, 4, 1, 1))));
    const int saved = CIndexedImage::GetBlitMode();
    // With the transparent blit function released, the probe has to settle for BLIT_MASKBLT.
    FreeTransparentBlt();
    EXPECT_EQ(image.ProbeTransparency(), RC_STRETCHBLT);
    EXPECT_EQ(CIndexedImage::GetBlitMode(), BLIT_MASKBLT);
    // Loading the function again must come before the second probe, and it also leaves it
    // available for the tests that follow.
    LoadTransparentBlt();
    image.ProbeTransparency();
    EXPECT_EQ(CIndexedImage::GetBlitMode(), BLIT_TRANSPARENTBLT);
    CIndexedImage::SetBlitMode(saved);
}

TEST(IndexedImage, Effects)
{
    art::Picture p = art::MakeSheet(0, 4, 4, 1, 1);
    // The entries are set before the file is written, so the image takes them in as its own
    // colours.
    p.palette[1] = {77, 77, 77};
    p.palette[2] = {255, 255, 255};
    p.palette[3] = {10, 200, 30};
    p.palette[254] = {1, 2, 3};
    CIndexedImage image;
    ASSERT_TRUE(Load(image, art::WritePcx(p)));

    image.ApplyEffect(IMGFX_GREY, FALSE);
    // Grey levels can come out one lower than the input, even for a colour that is grey already:
    // 77 gives 76 and 255 gives 254.
    EXPECT_EQ(Entry(image, 1).peGreen, 76);
    EXPECT_EQ(Entry(image, 2).peRed, 254);
    EXPECT_EQ(TableRgb(image, 2), 0xFEFEFEu);
    // Entries 254 and 255 are left alone by the effect: {1, 2, 3} still has its blue of 3.
    EXPECT_EQ(Entry(image, 254).peBlue, 3);
    EXPECT_EQ(Entry(image, 255).peBlue, 255);
    image.ApplyEffect(IMGFX_GREY, FALSE); // effects never stack
    EXPECT_EQ(Entry(image, 1).peGreen, 76);
    image.ApplyEffect(IMGFX_GREY_G, FALSE);
    // The grey level of {10, 200, 30} is 124; this variant puts it into green and leaves red at 0.
    EXPECT_EQ(Entry(image, 3).peRed, 0);
    EXPECT_EQ(Entry(image, 3).peGreen, 124);
    image.ApplyEffect(IMGFX_RESTORE, FALSE);
    // 0x0AC81E is {10, 200, 30} again. The palette object and the header's colours must follow the
    // colour table back.
    EXPECT_EQ(TableRgb(image, 3), 0x0AC81Eu);
    EXPECT_EQ(Entry(image, 3).peRed, 10);
    EXPECT_EQ(image.GetHeader().bmiColors[3].rgbGreen, 200);

    // TRUE makes the effect permanent by replacing the image's own colours. Red 10 becomes 255 -
    // 10 = 245, and the restore that follows has nothing older to go back to.
    image.ApplyEffect(IMGFX_INVERT, TRUE);
    EXPECT_EQ(Entry(image, 3).peRed, 245);
    image.ApplyEffect(IMGFX_RESTORE, FALSE);
    EXPECT_EQ(Entry(image, 3).peRed, 245); // permanent
    EXPECT_EQ(TableRgb(image, 3), 0xF537E1u);
}

TEST(IndexedImage, RecolourKeepsOwnColoursApart)
{
    art::Picture own = art::MakeSheet(0, 4, 4, 1, 1);
    art::Picture player = art::MakeSheet(9, 4, 4, 1, 1);
    CIndexedImage image, colours;
    ASSERT_TRUE(Load(image, art::WritePcx(own)));
    ASSERT_TRUE(Load(colours, art::WritePcx(player)));
    // The loaded colours, without effect or recolouring; each pass has to end with exactly these.
    std::vector<DWORD> before;
    for (int i = 0; i < 256; ++i)
        before.push_back(TableRgb(image, i));

    for (int effect : {IMGFX_RESTORE, IMGFX_INVERT, IMGFX_GREY})
    {
        image.ApplyEffect(effect, FALSE);
        // The colours under the effect but before recolouring, which is what the image must show
        // again once the recolouring is undone.
        std::vector<DWORD> shown;
        for (int i = 0; i < 256; ++i)
            shown.push_back(TableRgb(image, i));
        // Entries 0 to 63 are taken from the other image; 64 is the first one outside and must not
        // move.
        image.Recolour(colours, 0, 64);
        art::Rgb c = player.palette[5];
        PALETTEENTRY e{c.r, c.g, c.b, 0};
        // The effect in force is applied to borrowed colours as well, so an inverted image shows
        // 255 minus each component.
        if (effect == IMGFX_INVERT)
            e = PALETTEENTRY{static_cast<BYTE>(255 - c.r), static_cast<BYTE>(255 - c.g),
                             static_cast<BYTE>(255 - c.b), 0};
        if (effect != IMGFX_GREY)
        {
            EXPECT_EQ(TableRgb(image, 5), (DWORD(e.peRed) << 16) | (DWORD(e.peGreen) << 8) | e.peBlue)
                << effect;
        }
        EXPECT_EQ(TableRgb(image, 64), shown[64]);
        // Naming the image itself as the source brings back its own colours under the current
        // effect, not the plain ones.
        image.Recolour(image, 0, 256);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(TableRgb(image, i), shown[i]) << "effect " << effect << " entry " << i;
        image.ApplyEffect(IMGFX_RESTORE, FALSE);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(TableRgb(image, i), before[i]) << "effect " << effect << " entry " << i;
    }
}

TEST(IndexedImage, DrawingShowsTheRecolouredEntries)
{
    CIndexedImage image, colours;
    ASSERT_TRUE(Load(image, art::WritePcx(art::MakeSheet(0, 4, 4, 1, 1))));
    ASSERT_TRUE(Load(colours, art::WritePcx(art::MakeSheet(9, 4, 4, 1, 1))));
    // This index must lie within the 64 recoloured entries, or the second check below could not
    // see the change.
    const int index = art::CellPixelIndex(0, 1, 0);
    for (int mode : {BLIT_MASKS, BLIT_MASKBLT, BLIT_TRANSPARENTBLT})
    {
        const int saved = CIndexedImage::GetBlitMode();
        CIndexedImage::SetBlitMode(mode);
        Back back(4, 4);
        const art::Rgb own = art::SheetColour(0, index), player = art::SheetColour(9, index);
        image.Draw(back.dc, 0, 0, 0);
        EXPECT_EQ(back.dc.GetPixel(1, 0), RGB(own.r, own.g, own.b)) << mode;
        image.Recolour(colours, 0, 64);
        // The image has been drawn once already, so a mode that keeps anything from the first draw
        // has to renew it after the colours change.
        image.Draw(back.dc, 0, 0, 0);
        EXPECT_EQ(back.dc.GetPixel(1, 0), RGB(player.r, player.g, player.b)) << mode;
        image.Recolour(image, 0, 256);
        image.Draw(back.dc, 0, 0, 0);
        EXPECT_EQ(back.dc.GetPixel(1, 0), RGB(own.r, own.g, own.b)) << mode;
        CIndexedImage::SetBlitMode(saved);
    }
}

TEST(IndexedImage, KeyColourIsCarriedByIndex255Alone)
{
    art::Picture p = art::MakeSheet(0, 4, 4, 1, 1);
    // Entry 7 gets the very colour of the transparent index. A blit that goes by colour would drop
    // its pixels, so loading moves its red by one, from 255 to 254, and leaves the pixels at index
    // 7.
    p.palette[7] = {255, 0, 255};
    p.palette[8] = {0, 5, 6};
    p.palette[9] = {0, 5, 6};
    p.pixels[1] = 7;
    p.pixels[2] = 254;
    CIndexedImage image;
    ASSERT_TRUE(Load(image, art::WritePcx(p)));
    EXPECT_EQ(Entry(image, 7).peRed, 254);
    EXPECT_EQ(TableRgb(image, 7), 0xFE00FFu);
    EXPECT_EQ(image.GetBitmapHandle()->Row(0)[1], 7);
    // Pixels of index 254 become 255 on loading, which makes them transparent.
    EXPECT_EQ(image.GetBitmapHandle()->Row(0)[2], 255);
    image.ReplaceIndex(7);
    EXPECT_EQ(image.GetBitmapHandle()->Row(0)[1], 255);

    // A key colour whose red is 0: the other entry's red becomes 1.
    p.palette[255] = {0, 5, 6};
    CIndexedImage dark;
    ASSERT_TRUE(Load(dark, art::WritePcx(p)));
    EXPECT_EQ(Entry(dark, 8).peRed, 1);
    // Entries 8 and 9 both clash with the key and both move. They may stay equal to each other, as
    // long as they differ from entry 255.
    EXPECT_EQ(Entry(dark, 9).peRed, 1);
    EXPECT_EQ(TableRgb(dark, 8), 0x010506u);
    EXPECT_EQ(TableRgb(dark, 255), 0x000506u);
}

TEST(IndexedImage, SwatchesAndBlankImages)
{
    CIndexedImage image;
    ASSERT_TRUE(Load(image, art::WritePcx(art::MakeSheet(3, 4, 4, 1, 1))));
    CBitmap swatch;
    // TRUE asks for a 24-bit bitmap stored bottom-up, filled with the colour of entry 6. Pixel
    // (129, 9) is the last one, so the check covers the full size.
    ASSERT_TRUE(image.MakeSwatch(130, 10, 6, swatch, TRUE));
    BITMAP info;
    swatch.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_FALSE(swatch.GetSafeHandle()->IsTopDown());
    const art::Rgb c = art::SheetColour(3, 6);
    EXPECT_EQ(swatch.GetSafeHandle()->PixelRgb(129, 9), (DWORD(c.r) << 16) | (DWORD(c.g) << 8) | c.b);
    CBitmap small;
    // A height of -2 still gives two rows. With FALSE the bitmap holds palette indices, so its
    // last pixel reads 9 and not a colour.
    ASSERT_TRUE(image.MakeSwatch(3, -2, 9, small, FALSE));
    EXPECT_EQ(small.GetSafeHandle()->Row(1)[2], 9);

    CIndexedImage layer;
    // The result is the length of one row: 230 * 3 = 690 bytes, rounded up to a multiple of 4, is
    // 692.
    EXPECT_EQ(layer.InitHeaderBits(230, 55, 24), 692);
    // CreateBlank is given no size, so the header has to be set up first.
    BYTE* bits = layer.CreateBlank(nullptr);
    ASSERT_NE(bits, nullptr);
    EXPECT_TRUE(layer.IsLoaded());
    EXPECT_EQ(layer.GetCellCount(), 1);
    // Ten 1-bit pixels need 2 bytes and are rounded up to 4; three 24-bit pixels need 9 and are
    // rounded up to 12.
    EXPECT_EQ(DibStride(10, 1), 4);
    EXPECT_EQ(DibStride(3, 24), 12);
}
