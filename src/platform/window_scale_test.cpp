/*
 * Checks WindowScale for a 640 x 480 picture against rooms near the fit thresholds, with and
 * without a cap.
 */
#include "platform/window_scale.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    int roomWidth, roomHeight, largest;
    int scale;
};

// For example, 3840 x 2120 fits min(6, 4) = 4 unless capped at 2; 1279 x 960 fits only 1; and 0 x
// 0 still gives 1.
const ScaleCase kCases[] = {
    {1920, 1040, INT_MAX, 2}, {1920, 1040, 2, 2}, {1280, 960, INT_MAX, 2},  {1279, 960, INT_MAX, 1},
    {1280, 959, INT_MAX, 1},  {3840, 2120, 2, 2}, {3840, 2120, INT_MAX, 4}, {2560, 1400, INT_MAX, 2},
    {1366, 728, 2, 1},        {800, 600, 2, 1},   {320, 200, 2, 1},         {0, 0, INT_MAX, 1},
};

TEST(WindowScale, LargestWholeScaleThatFits)
{
    for (const ScaleCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.roomWidth << " x " << c.roomHeight << ", at most " << c.largest);
        EXPECT_EQ(WindowScale(c.roomWidth, c.roomHeight, 640, 480, c.largest), c.scale);
    }
}

}  // namespace
