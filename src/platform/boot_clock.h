#pragma once
// The system's tick count: milliseconds since the machine started, as Windows
// counts them, so a seed taken from it differs from one launch to the next.
#include <cstdint>

uint32_t MillisecondsSinceBoot();  // wraps at 2^32, about every 49.7 days
