// Writes BMP seed files of every layout into the folder argv[1].
#include "ArtWriter.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    // Compression uses the numbers of the BMP format: 0 plain, 1 RLE8, 2 RLE4, 3 bit fields.
    struct Layout
    {
        int header, bits;
        std::uint32_t compression;
        bool topDown;
    } layouts[] = {{40, 1, 0, false},  {40, 4, 0, false},  {40, 8, 0, false},  {40, 8, 0, true},
                   {12, 4, 0, false},  {12, 8, 0, false},  {108, 8, 0, false}, {40, 8, 1, false},
                   {40, 4, 2, false},  {40, 16, 0, false}, {40, 24, 0, true},  {40, 32, 0, false},
                   {40, 16, 3, false}, {108, 32, 3, false}};
    int n = 0;
    for (const Layout& l : layouts)
    {
        // Below 8 bits the pattern is made for the depth. Its width of 11 makes rows end inside a
        // byte: at 1 bit, 11 pixels fill one byte and three bits of the next, and padding follows.
        art::Picture p = l.bits >= 8 ? art::MakeSheet(n, 9, 5, 3, 2) : art::MakePattern(11, 5, l.bits);
        art::BmpOptions o;
        o.headerSize = l.header;
        o.bits = l.bits;
        o.compression = l.compression;
        o.topDown = l.topDown;
        if (!art::WriteFile(dir + "/layout" + std::to_string(n++) + ".bmp", art::WriteBmp(p, o)))
            return 1;
    }
    return 0;
}
