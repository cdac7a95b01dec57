#include "platform/boot_clock.h"

#include <ctime>

uint32_t MillisecondsSinceBoot()
{
    timespec now{};
#ifdef CLOCK_BOOTTIME
    // Counts on through suspend, like the tick count the game was made for.
    clock_gettime(CLOCK_BOOTTIME, &now);
#else
    clock_gettime(CLOCK_MONOTONIC, &now);
#endif
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
    return static_cast<uint32_t>(ms);
}
