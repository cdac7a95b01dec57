// The small sprites between the fonts and the blocks (sheet rows 144 .. 175).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shading.h"
#include "sheet_builder.h"

namespace {

// A shaded ball filling a square sprite.
void DrawBall(Image& sheet, const SurfaceRect& sprite, uint8_t ramp)
{
    DrawBall(sheet, sprite.left, sprite.top, Width(sprite), Width(sprite) / 2.0, ramp);
}

void DrawPanelFrame(Image& sheet, int left, int top, uint8_t ramp, uint8_t pale)
{
    // A rounded frame; the pieces are cut from this 32 x 32 picture and repeated.
    const double radius = 6.0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double cx = std::clamp(px, radius, 32 - radius);
            const double cy = std::clamp(py, radius, 32 - radius);
            int depth = std::min({x, y, 31 - x, 31 - y});
            if (cx != px && cy != py)
                depth = int(std::floor(radius - std::hypot(px - cx, py - cy)));
            uint8_t& pixel = sheet.at(left + x, top + y);
            const bool lit = std::min(x, y) < std::min(31 - x, 31 - y);
            if (depth < 0)
                pixel = kKey;
            else if (depth == 0 || depth == 4)
                pixel = uint8_t(ramp + 1);
            else if (depth <= 3)
                pixel = uint8_t(ramp + (lit ? 8 - depth : 1 + depth));
            else  // a see-through screen: one pixel in four shows the scene
                pixel = (x % 2 == 1 && y % 2 == 1) ? kKey : pale;
        }
    }
}

void DrawCursor(Image& sheet, int left, int top, uint8_t ramp, uint8_t outline)
{
    // An arrow head along the diagonal, tip at the top-left corner (the hot spot).
    auto inside = [](int x, int y) {
        const double px = x - 0.5, py = y - 0.5;
        const double along = (px + py) / std::sqrt(2.0), across = (px - py) / std::sqrt(2.0);
        return along >= 0 && std::abs(across) <= 0.45 * along + 0.3 && along <= 8.5 + 0.8 * std::abs(across);
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t& pixel = sheet.at(left + x, top + y);
            if (inside(x, y)) {
                // Lit on the upper-right flank, shaded on the lower-left one.
                const int side = x - y;
                pixel = uint8_t(ramp + std::clamp(5 + (side > 0) + (side > 2) - (side < -1) - (side < -3), 2, 7));
            } else {
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || inside(x + dx, y + dy);
                if (touches)
                    pixel = outline;
            }
        }
    }
    sheet.at(left, top) = uint8_t(ramp + 7);
}

void DrawPaddle(Image& sheet, int left, int top, uint8_t body, uint8_t ends)
{
    DrawCapsule(sheet, left, top, 48, 16, body);
    // Coloured caps at both ends with a dark seam where they meet the body.
    SwapRamp(sheet, left, top, 10, 16, body, ends);
    SwapRamp(sheet, left + 38, top, 10, 16, body, ends);
    for (int y = 1; y < 15; ++y) {
        sheet.at(left + 10, top + y) = uint8_t(body + 1);
        sheet.at(left + 37, top + y) = uint8_t(body + 1);
    }
}

void DrawVolumeWedge(Image& sheet, int left, int top, const ArtSources& art)
{
    // A segmented meter that thickens to the right and warms from green to red.
    const uint8_t ramps[4] = {Ramp(art, "green"), Ramp(art, "lime"), Ramp(art, "gold"), Ramp(art, "red")};
    for (int x = 0; x < 128; ++x) {
        if (x % 8 == 7)
            continue;
        const int height = 2 + x * 13 / 127;
        const uint8_t ramp = ramps[x * 4 / 128];
        for (int i = 0; i < height; ++i) {
            const int shade = i == 0 ? 7 : i == height - 1 ? 2 : i < height / 2 ? 5 : 4;
            sheet.at(left + x, top + 15 - (height - 1) + i) = uint8_t(ramp + shade);
        }
    }
}

void DrawMiniBlock(Image& sheet, int left, int top, uint8_t ramp, int mark)
{
    DrawBevel(sheet, left, top, Width(MiniBlockRect(0)), Height(MiniBlockRect(0)), ramp, 1);
    // mark: 0 none, 1 up, 2 down, 3 left, 4 right arrow, 5 a crack
    static const char* const up[4] = {".##.", "####", ".##.", ".##."};
    static const char* const side[4] = {".#....", "######", "######", ".#...."};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            bool on = false;
            if (mark == 1 || mark == 2)
                on = x < 4 && up[mark == 1 ? y : 3 - y][x] == '#';
            else if (mark == 3 || mark == 4)
                on = side[y][mark == 3 ? x : 5 - x] == '#';
            if (on)
                sheet.at(left + (mark <= 2 ? 6 : 5) + x, top + 2 + y) = uint8_t(ramp + 7);
        }
    }
    if (mark == 5)
        for (int i = 0; i < 4; ++i)
            sheet.at(left + 6 + i, top + 2 + i) = ramp;
}

}  // namespace

void DrawSmallSprites(Image& sheet, const ArtSources& art)
{
    const Palette& palette = art.palette;
    PasteInto(sheet, kWallTile, RenderPicture(FindPicture(art.sprites, "wall"), palette));
    DrawBall(sheet, kBall8, Ramp(art, "silver"));
    DrawBall(sheet, kPinkDot, Ramp(art, "pink"));
    DrawBall(sheet, kBlueDot, Ramp(art, "sky"));
    DrawBall(sheet, kOrangeDot, Ramp(art, "orange"));
    DrawBall(sheet, kBlackDot, Ramp(art, "dark"));
    DrawBall(sheet, kBall16, Ramp(art, "silver"));
    DrawPanelFrame(sheet, kPanelFrame.left, kPanelFrame.top, Ramp(art, "panel"), PaletteIndex(palette, "panel6"));
    DrawCursor(sheet, kCursor.left, kCursor.top, Ramp(art, "cyan"), PaletteIndex(palette, "navy0"));
    PasteInto(sheet, kDarkTile, RenderPicture(FindPicture(art.sprites, "darktile"), palette));
    DrawBall(sheet, kSpawnerBall, Ramp(art, "blue"));
    const uint8_t white = PaletteIndex(palette, "white");
    // The band tile's two bottom rows stay transparent.
    for (const SurfaceRect tile : {kBandTile, kLightTile})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                sheet.at(tile.left + x, tile.top + y) = white;
    DrawPaddle(sheet, kPaddleLeft.left, kPaddleLeft.top, Ramp(art, "silver"), Ramp(art, "red"));
    DrawVolumeWedge(sheet, kSliderBar.left, kSliderBar.top, art);

    // Stage-preview blocks, in the order of the preview's colour table.
    struct Mini {
        const char* ramp;
        int mark;
    };
    const Mini minis[kMiniBlockCount] = {{"gold", 0},   {"gold", 5},  {"blue", 0},  {"grey", 0},   {"red", 0},
                                         {"mag", 0},    {"cyan", 0},  {"dark", 0},  {"maroon", 1}, {"navy", 2},
                                         {"forest", 3}, {"green", 4}, {"silver", 0}};
    for (int k = 0; k < kMiniBlockCount; ++k)
        DrawMiniBlock(sheet, MiniBlockRect(k).left, MiniBlockRect(k).top, Ramp(art, minis[k].ramp), minis[k].mark);
}
