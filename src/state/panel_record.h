#pragma once
// The eight overlay panels: each a fixed slot with fixed geometry and a state word.
#include <cstdint>

enum PanelId : int32_t {
    Options = 0,
    Volume = 1,
    Pause = 2,
    ResetData = 3,
    BrokenBlocks = 4,
    StageSelect = 5,
    ModeSelect = 6,
    Message = 7,
};
constexpr int kPanelCount = 8;

enum PanelState : int32_t {
    Closed = 1,
    Open = 2,  // opening, and open
    Closing = 4,
};

struct Panel {
    int32_t col = 0;   // box left, units of 8 px
    int32_t row = 0;   // box top, units of 16 px
    int32_t cols = 0;  // box width, units of 8 px
    int32_t rows = 0;  // box height, units of 16 px
    int32_t state = Closed;
    double halfWidth = 8;  // drawn frame, px
    double halfHeight = 8;
    bool operator==(const Panel&) const = default;
};
