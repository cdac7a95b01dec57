#pragma once
// Helpers of the fuzz targets: a check that fails the run, and the input as a
// file the game opens by name (an in-memory file reached through /proc,
// rewritten every run, so no disk is touched).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Stops the run as a crash when a property of the code under test fails.
inline void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// The name of a file holding exactly `size` bytes of `data`.
inline const char* AsMemoryFile(const uint8_t* data, size_t size)
{
    static const int descriptor = memfd_create("fuzz-input", 0);
    static const std::string name = "/proc/self/fd/" + std::to_string(descriptor);
    Require(descriptor >= 0 && ftruncate(descriptor, 0) == 0
            && pwrite(descriptor, data, size, 0) == static_cast<ssize_t>(size));
    return name.c_str();
}
