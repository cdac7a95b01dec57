#pragma once
// Screen positions and rectangles, in display pixels.
#include <cstdint>

struct CursorPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CursorPoint&) const = default;
};

struct SurfaceRect {
    int left, top, right, bottom;  // right and bottom exclusive
    bool operator==(const SurfaceRect&) const = default;
};
