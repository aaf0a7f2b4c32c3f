/*
 * Draws random numbers from a replaceable function held in a function-local static, or from
 * std::rand while that is empty.
 */
#include "Random.h"

#include <cstdlib>
#include <utility>

namespace
{
std::function<int()>& Source()
{
    static std::function<int()> source;
    return source;
}
} // namespace

int MapRand()
{
    auto& s = Source();
    return s ? s() : std::rand();
}

void SetMapRandSource(std::function<int()> source)
{
    Source() = std::move(source);
}
