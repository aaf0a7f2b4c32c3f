// The PCX decoder on arbitrary bytes.
#include "FuzzDecoder.h"
#include "PcxDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzDecoder<CPcxDecoder>(data, size);
}
