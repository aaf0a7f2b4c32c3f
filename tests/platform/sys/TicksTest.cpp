/*
 * Drives GetTickCount and timeGetTime from one replaceable source, first a fake clock that wraps,
 * then the real one.
 */
#include "Ticks.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

TEST(TicksTest, InjectedSourceAndWrap)
{
    DWORD now = 0xFFFFFF00u;
    sys::SetTickSource([&now] { return now; });
    const DWORD start = GetTickCount();
    now += 0x200; // wraps past zero
    EXPECT_EQ(timeGetTime(), 0x100u);
    EXPECT_EQ(GetTickCount() - start, 0x200u); // unsigned difference survives the wrap
    // The lambda refers to the local variable now, so it has to be taken out before the test ends.
    sys::SetTickSource(nullptr);

    const DWORD a = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const DWORD b = timeGetTime();
    // The bound lies below the 20 ms slept to allow for coarse ticks.
    EXPECT_GE(b - a, 15u);
    EXPECT_LT(b - a, 60000u);
}

} // namespace
