// implode / explode throughput on a scenario-like buffer and on random bytes.
#include "Dcl.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

struct Lcg
{
    std::uint32_t s;
    std::uint32_t Next()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    }
    bool Chance(unsigned n) { return Next() % n == 0; }
};

void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// Map sections of 65 536 tile records of 40 bytes, whose fields change now and then from one tile to
// the next (terrain in patches, rare rivers, goods and owners), between blocks of text lines.
Bytes ScenarioLike(std::size_t size)
{
    static const char* const kWords[] = {"Harrow", "Keld",  "Mirren", "Ostvale", "Brae",   "Tallis", "Quen",
                                         "Sorrow", "Umber", "Vell",   "Wick",    "Yarrow", "Zell",   "Dun"};
    Bytes b;
    Lcg rnd{12345};
    for (unsigned section = 0; b.size() < size; ++section)
    {
        std::uint8_t terrain = 2, variant = 0, owner = 0;
        std::uint16_t continent = 1;
        for (unsigned t = 0; t < 65536 && b.size() < size; ++t)
        {
            if (rnd.Chance(12))
                terrain = std::uint8_t(rnd.Next() % 14);
            if (rnd.Chance(16))
                variant = std::uint8_t(rnd.Next() % 4);
            if (rnd.Chance(256))
                owner = std::uint8_t(rnd.Next() % 8);
            if (rnd.Chance(1024))
                ++continent;
            Put32(b, 36);                                                       // record length
            b.push_back(terrain);                                               // base terrain
            b.push_back(variant);                                               // art variant
            b.push_back(owner);                                                 // territory owner
            b.push_back(rnd.Chance(40) ? std::uint8_t(rnd.Next() % 30) : 0xFF); // good
            Put32(b, rnd.Chance(20) ? 1u << (rnd.Next() % 8) : 0);              // river corners
            b.push_back(std::uint8_t(continent));
            b.push_back(std::uint8_t(continent >> 8));
            b.insert(b.end(), {0, 0, 0xFF, 0xFF, 0xFF, 0xFF}); // city and unit: none
            Put32(b, 0);                                       // improvements
            Put32(b, section);                                 // barbarian camp, ruins, ...
            b.insert(b.end(), 12, 0);
        }
        for (unsigned line = 0; line < 1500 && b.size() < size; ++line)
        {
            std::string s = std::string("城市 ") + kWords[rnd.Next() % 14] + kWords[rnd.Next() % 14] +
                            " size " + std::to_string(rnd.Next() % 20) + " owner " +
                            std::to_string(rnd.Next() % 8) + "\r\n";
            b.insert(b.end(), s.begin(), s.end());
        }
    }
    b.resize(size);
    return b;
}

Bytes RandomBytes(std::size_t size)
{
    Bytes b(size);
    Lcg rnd{777};
    for (auto& x : b)
        x = std::uint8_t(rnd.Next());
    return b;
}

struct Io
{
    const Bytes* in;
    std::size_t pos;
    Bytes* out;
};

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
    static const Bytes data = ScenarioLike(10u << 20);
    return data;
}

const Bytes& Noise()
{
    static const Bytes data = RandomBytes(3u << 20);
    return data;
}

void RunImplode(benchmark::State& state, const Bytes& in)
{
    Bytes out;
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
