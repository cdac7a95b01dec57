// Stages drawn small from the stage picture, as the stage select and the
// ranking show them.
#include "gfx/stage_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/sheet_layout.h"
#include "support/blit_watch.h"

namespace {

// Counts the logged blits that copied exactly the given sheet rectangle.
class StagePicture : public BlitWatch {
protected:
    int Count(const SurfaceRect& rect) const
    {
        return static_cast<int>(
            std::count_if(blits_.begin(), blits_.end(), [&](const BlitRecord& b) { return b.rect == rect; }));
    }
};

TEST_F(StagePicture, TheFirstStageIsItsRectangleOfBlocksOverTheBackground)
{
    DrawStagePicture(0, 136, 128);
    // First 195 background tiles (15 columns by 13 rows), then 55 stage blocks.
    ASSERT_EQ(blits_.size(), 195u + 55u);
    EXPECT_EQ(blits_.front(), (BlitRecord{136, 128, kLightTile}));
    // The last background tile lies at column 14, row 12.
    EXPECT_EQ(blits_[194], (BlitRecord{136 + 16 * 14, 128 + 16 * 12, kLightTile}));
    // Row 4, column 2 is olive; row 4, column 4 magenta.
    EXPECT_EQ(blits_[195], (BlitRecord{136 + 32, 128 + 32, MiniBlockRect(0)}));
    EXPECT_EQ(blits_[197], (BlitRecord{136 + 64, 128 + 32, MiniBlockRect(5)}));
    EXPECT_EQ(Count(MiniBlockRect(5)), 6);
    // 49 olive blocks and 6 magenta blocks make up all 55 stage blocks.
    EXPECT_EQ(Count(MiniBlockRect(0)), 49);
}

TEST_F(StagePicture, AFullStageFillsEveryCellAndReachesTheBottomRow)
{
    DrawStagePicture(4, 16, 16);
    // Stage 4 fills every cell: 390 yellow blocks, which is 15 columns by 26 rows, the last at
    // column 14, row 25.
    EXPECT_EQ(Count(MiniBlockRect(1)), 390);
    EXPECT_EQ(blits_.back(), (BlitRecord{16 + 16 * 14, 16 + 8 * 25, MiniBlockRect(1)}));
}

TEST(StagePictureColors, EveryBlockColourHasItsBlockAndOthersNone)
{
    const uint32_t colors[] = {0x808000, 0xFFFF00, 0x0000FF, 0x808080, 0xFF0000, 0xFF00FF, 0x00FFFF,
                               0x000000, 0x800000, 0x000080, 0x008000, 0x00FF00, 0xC0C0C0};
    for (int k = 0; k < kMiniBlockCount; ++k)
        EXPECT_EQ(MiniBlockOfColor(colors[k]), k);
    // White, two colours missing from the table, and kNoPictureColor all give -1.
    for (uint32_t other : {0xFFFFFFu, 0x800080u, 0x008080u, 0xFFFFFFFFu})
        EXPECT_EQ(MiniBlockOfColor(other), -1) << std::hex << other;
}

}  // namespace
