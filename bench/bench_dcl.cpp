// implode / explode throughput on a scenario-like buffer and on random bytes.
#include "Dcl.h"
#include "DclBuffers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// State that both callbacks reach through their param pointer. One Io serves one implode or
// explode call: pos moves forward through in while out grows. It owns neither vector, so both must
// outlive the call.
struct Io
{
    const Bytes* in;
    std::size_t pos;
    Bytes* out;
};

// Hands over the smaller of what is left and what the caller has room for. With 10 bytes left and
// *size 4 the calls return 4, 4, 2 and then 0, and 0 is how the library learns that the input has
// ended.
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
    io.out->insert(io.out->end(), buf, buf + *size);
}

// Clearing out keeps its capacity, so repeated calls reuse the storage the caller reserved. The
// work buffer is allocated and zeroed on each call and so counts in the measured time.
unsigned Implode(const Bytes& in, Bytes& out)
{
    out.clear();
    Io io{&in, 0, &out};
    std::vector<char> work(dcl::IMPLODE_WORK_SIZE);
    unsigned type = dcl::CMP_BINARY, dsize = 4096;
    return dcl::implode(ReadCb, WriteCb, work.data(), &io, &type, &dsize);
}

unsigned Explode(const Bytes& in, Bytes& out)
{
    out.clear();
    Io io{&in, 0, &out};
    std::vector<char> work(dcl::EXPLODE_WORK_SIZE);
    return dcl::explode(ReadCb, WriteCb, work.data(), &io);
}

const Bytes& Scenario()
{
    static const Bytes data = bench::ScenarioLike(bench::kScenarioLikeSize);
    return data;
}

const Bytes& Noise()
{
    static const Bytes data = bench::RandomBytes(bench::kRandomSize);
    return data;
}

void RunImplode(benchmark::State& state, const Bytes& in)
{
    Bytes out;
    // Room for data that grows when packed, so that no reallocation falls into the timing. Random
    // bytes find few matches, and a binary literal takes 9 bits for 8: 3145728 bytes get 393216
    // more, plus 64.
    out.reserve(in.size() + in.size() / 8 + 64);
    for (auto _ : state)
    {
        if (Implode(in, out) != 0)
            state.SkipWithError("implode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(in.size()));
    state.counters["packed"] = double(out.size());
    state.counters["ratio%"] = 100.0 * double(out.size()) / double(in.size());
}

void RunExplode(benchmark::State& state, const Bytes& plain)
{
    Bytes packed, out;
    // Packed once, ahead of the timed loop, so only explode is measured.
    Implode(plain, packed);
    out.reserve(plain.size());
    for (auto _ : state)
    {
        if (Explode(packed, out) != 0 || out.size() != plain.size())
            state.SkipWithError("explode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(plain.size()));
    state.counters["packed"] = double(packed.size());
}

void BM_ImplodeScenario(benchmark::State& state)
{
    RunImplode(state, Scenario());
}
void BM_ExplodeScenario(benchmark::State& state)
{
    RunExplode(state, Scenario());
}
void BM_ImplodeRandom(benchmark::State& state)
{
    RunImplode(state, Noise());
}
void BM_ExplodeRandom(benchmark::State& state)
{
    RunExplode(state, Noise());
}

void BM_Crc32(benchmark::State& state)
{
    const Bytes& in = Scenario();
    for (auto _ : state)
    {
        // Size and crc go in by address, so both are set afresh in each pass.
        unsigned size = unsigned(in.size());
        unsigned long crc = 0xFFFFFFFFul;
        benchmark::DoNotOptimize(
            dcl::crc32(reinterpret_cast<char*>(const_cast<std::uint8_t*>(in.data())), &size, &crc));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(in.size()));
}
} // namespace

BENCHMARK(BM_ImplodeScenario)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplodeScenario)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImplodeRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplodeRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
