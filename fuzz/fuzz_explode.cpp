// Explodes arbitrary input within an output bound, and round-trips the input through implode.
#include "Dcl.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// This is 64 MiB. A few bytes of a compressed stream can stand for hundreds of output bytes, so
// without a cap a small input could use up time and memory. The cap holds for each Io separately.
constexpr std::size_t kMaxOutput = std::size_t(64) << 20;

struct Io
{
    const std::uint8_t* in;
    std::size_t size;
    std::size_t pos;
    std::vector<std::uint8_t> out;
    // WriteCb returns nothing, so this flag is how it tells ReadCb to stop the stream.
    bool overflow;
};

unsigned ReadCb(char* buf, unsigned* size, void* param)
{
    Io& io = *static_cast<Io*>(param);
    if (io.overflow)
        return 0; // too much output: end the input, which fails the stream
    std::size_t n = io.size - io.pos;
    if (n > *size)
        n = *size;
    if (n > 0)
        std::memcpy(buf, io.in + io.pos, n);
    io.pos += n;
    return unsigned(n);
}

void WriteCb(char* buf, unsigned* size, void* param)
{
    Io& io = *static_cast<Io*>(param);
    if (io.out.size() + *size > kMaxOutput)
    {
        io.overflow = true;
        return;
    }
    io.out.insert(io.out.end(), buf, buf + *size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> work(dcl::IMPLODE_WORK_SIZE);

    Io ex{data, size, 0, {}, false};
    // The result is ignored because arbitrary bytes may well be no valid stream.
    dcl::explode(ReadCb, WriteCb, work.data(), &ex);

    Io im{data, size, 0, {}, false};
    unsigned type = dcl::CMP_BINARY;
    // The first byte picks 1024, 2048 or 4096: a byte of 5 gives 5 % 3 = 2, hence 1024 << 2 =
    // 4096. Empty input has no byte to look at.
    unsigned dsize = size > 0 ? 1024u << (data[0] % 3) : 4096u;
    if (dcl::implode(ReadCb, WriteCb, work.data(), &im, &type, &dsize) != 0)
        std::abort();
    Io back{im.out.data(), im.out.size(), 0, {}, false};
    if (dcl::explode(ReadCb, WriteCb, work.data(), &back) != 0)
        std::abort();
    if (back.out.size() != size || (size > 0 && std::memcmp(back.out.data(), data, size) != 0))
        std::abort();
    return 0;
}
