#include "gfx/stage_picture.h"

#include "gfx/resource_picture.h"
#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "state/playfield_records.h"

namespace {

// Colours of "DATA" in the order of the stage-picture blocks on the sheet.
constexpr uint32_t kMiniBlockColors[kMiniBlockCount] = {
    0x808000,  // olive
    0xFFFF00,  // yellow
    0x0000FF,  // blue
    0x808080,  // grey
    0xFF0000,  // red
    0xFF00FF,  // magenta
    0x00FFFF,  // cyan
    0x000000,  // black
    0x800000,  // dark red, up
    0x000080,  // navy, down
    0x008000,  // dark green, left
    0x00FF00,  // green, right
    0xC0C0C0,  // silver
};

constexpr int kBackgroundRows = 13;
constexpr int kTile = 16;
constexpr int kMiniWidth = 16;
constexpr int kMiniHeight = 8;

}  // namespace

int MiniBlockOfColor(uint32_t color)
{
    for (int k = 0; k < kMiniBlockCount; ++k) {
        if (kMiniBlockColors[k] == color)
            return k;
    }
    return -1;
}

void DrawStagePicture(int stage, int left, int top)
{
    for (int j = 0; j < kBackgroundRows; ++j) {
        for (int i = 0; i < kGridColumns; ++i)
            DrawSprite(left + kTile * i, top + kTile * j, kLightTile);
    }
    ResourcePicture picture = OpenResourcePicture("DATA");
    const int originX = 16 * (stage % 10) + 1;
    const int originY = 27 * (stage / 10) + 1;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int k = MiniBlockOfColor(PicturePixel(picture, originX + c, originY + r));
            if (k >= 0)
                DrawSprite(left + kMiniWidth * c, top + kMiniHeight * r, MiniBlockRect(k));
        }
    }
    CloseResourcePicture(picture);
}
