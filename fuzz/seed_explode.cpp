// Writes imploded streams of a few small inputs into the folder argv[1].
#include "Dcl.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Io
{
    const std::string* in;
    std::size_t pos;
    std::vector<char> out;
};

// Hands out at most *size bytes and moves pos on. Once the text is used up it returns 0, which
// implode takes as the end of the input; the empty text gives 0 at the first call.
unsigned ReadCb(char* buf, unsigned* size, void* param)
{
    Io& io = *static_cast<Io*>(param);
    std::size_t n = io.in->size() - io.pos;
    if (n > *size)
        n = *size;
    if (n > 0)
        std::memcpy(buf, io.in->data() + io.pos, n);
    io.pos += n;
    return unsigned(n);
}

void WriteCb(char* buf, unsigned* size, void* param)
{
    Io& io = *static_cast<Io*>(param);
    io.out.insert(io.out.end(), buf, buf + *size);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    std::string records;
    for (int i = 0; i < 200; ++i)
    {
        // The bytes not listed are zero. Record 25 holds 25 / 9 = 2 and 25 % 4 = 1 in its two
        // varying bytes, so neighbours are nearly equal and give the compressor long matches.
        char rec[40] = {36, 0, 0, 0, char(i / 9), char(i % 4)};
        records.append(rec, sizeof rec);
    }
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(char(i));
    // The 256 distinct bytes are the opposite case to the runs: nothing in them repeats.
    const std::string inputs[] = {"",
                                  "A",
                                  "AIAIAIAIAIAIA",
                                  std::string(1200, 'z'),
                                  records,
                                  bytes,
                                  "QRBK scenario text, scenario text, scenario text."};
    unsigned dsizes[] = {1024, 2048, 4096};
    int n = 0;
    for (const std::string& in : inputs)
    {
        // dsize is a copy, so the pointer passed to implode cannot reach the table that the next
        // text uses again.
        for (unsigned dsize : dsizes)
        {
            // Each stream needs a new Io, since encoding moves pos to the end and fills out.
            Io io{&in, 0, {}};
            std::vector<char> work(dcl::IMPLODE_WORK_SIZE);
            unsigned type = dcl::CMP_BINARY;
            if (dcl::implode(ReadCb, WriteCb, work.data(), &io, &type, &dsize) != 0)
                return 1;
            std::string path = std::string(argv[1]) + "/dcl-" + std::to_string(n++);
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f)
                return 1;
            bool ok = std::fwrite(io.out.data(), 1, io.out.size(), f) == io.out.size();
            // The file is closed before ok is looked at, so a short write does not leave it open;
            // fclose can itself report a failed flush.
            if (std::fclose(f) != 0 || !ok)
                return 1;
        }
    }
    return 0;
}
