// The BMP decoder on arbitrary bytes.
#include "BmpDecoder.h"
#include "FuzzDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzDecoder<CBmpDecoder>(data, size);
}
