/*
 * Serves both tick functions from one replaceable source guarded by a mutex, falling back to the
 * monotonic clock while none is set.
 */
#include "Ticks.h"

#include <chrono>
#include <mutex>

namespace
{

std::mutex g_tickMutex;
std::function<DWORD()> g_tickSource;

DWORD ClockTicks()
{
    // Milliseconds of the monotonic clock (on Linux: since boot), like the Windows count.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits, so after 4294967295 (about 49.7 days) the count goes on from 0.
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms.count()));
}

DWORD Ticks()
{
    std::function<DWORD()> source;
    {
        // Only the copy is made under the lock; the source runs after its release and may itself
        // call SetTickSource without deadlock.
        std::lock_guard<std::mutex> lock(g_tickMutex);
        source = g_tickSource;
    }
    return source ? source() : ClockTicks();
}

} // namespace

DWORD GetTickCount()
{
    return Ticks();
}

DWORD timeGetTime()
{
    return Ticks();
}

namespace sys
{

void SetTickSource(std::function<DWORD()> source)
{
    std::lock_guard<std::mutex> lock(g_tickMutex);
    g_tickSource = std::move(source);
}

} // namespace sys
