/*
 * Checks that MillisecondsSinceBoot tracks /proc/uptime, skipping the test where that file is
 * missing.
 */
#include "platform/boot_clock.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

TEST(BootClock, AgreesWithTheSystemUptime)
{
    std::ifstream uptime("/proc/uptime");
    double seconds = 0;
    if (!(uptime >> seconds))
        GTEST_SKIP() << "no /proc/uptime here";
    const uint32_t expected = static_cast<uint32_t>(static_cast<uint64_t>(seconds * 1000));
    const uint32_t tick = MillisecondsSinceBoot();
    // /proc/uptime shows hundredths and was read first; compare across the wrap.
    const int32_t ahead = static_cast<int32_t>(tick - expected);
    EXPECT_GE(ahead, 0);
    EXPECT_LT(ahead, 500) << "tick " << tick << ", uptime " << expected << " ms";
}

}  // namespace
