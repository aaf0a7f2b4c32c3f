// Writes PCX seed files of every layout into the folder argv[1].
#include "ArtWriter.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    struct Layout
    {
        int bits, planes, version;
        bool vga, across;
    } layouts[] = {{1, 1, 5, false, false}, {1, 2, 5, false, false}, {1, 3, 5, false, false},
                   {1, 4, 5, false, false}, {2, 1, 5, true, false},  {2, 1, 3, false, false},
                   {2, 4, 5, false, false}, {4, 1, 3, false, false}, {4, 1, 5, true, false},
                   {8, 1, 5, true, false},  {8, 1, 5, true, true},   {8, 3, 5, false, false}};
    int n = 0;
    for (const Layout& l : layouts)
    {
        // The planes together make up one pixel: 2 bits in 4 planes give 8, which takes the sheet,
        // while 1 bit in 4 planes gives 4, which takes the pattern. 8 bits in 3 planes give 24 and
        // also use the sheet.
        const int indexBits = l.bits * l.planes;
        art::Picture p = indexBits >= 8 ? art::MakeSheet(n, 9, 5, 3, 2) : art::MakePattern(13, 6, indexBits);
        art::PcxOptions o;
        o.bits = l.bits;
        o.planes = l.planes;
        o.version = l.version;
        o.vgaPalette = l.vga;
        o.runsAcrossLines = l.across;
        // Layouts 3, 7 and 11 get the value 2. This must stay ahead of the n++ in the file name,
        // or the numbers would shift.
        o.paletteInfo = n % 4 == 3 ? 2 : 1;
        if (!art::WriteFile(dir + "/layout" + std::to_string(n++) + ".pcx", art::WritePcx(p, o)))
            return 1;
    }
    return 0;
}
