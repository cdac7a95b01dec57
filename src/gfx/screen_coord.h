#pragma once
// Positions are doubles and are truncated toward zero when drawn. A value that no
// int can hold (a word passing the viewer, a runaway piece) becomes a position far
// off the screen, so the edge rule skips its sprite instead of the conversion
// being undefined.
#include <cmath>

constexpr int kFarOffScreen = -(1 << 30);

inline int ScreenCoord(double v)
{
    if (!(std::fabs(v) < 1e9))
        return kFarOffScreen;
    return static_cast<int>(v);
}
