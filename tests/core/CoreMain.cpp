// Test main of the core-only program: no application object, and no reporter installed
// unless a test installs its own.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
