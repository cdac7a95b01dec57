// Block images (sheet rows 176 .. 191) and item capsules (rows 192 .. 207).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "shading.h"
#include "sheet_builder.h"

namespace {

// Each crack pixel takes the ramp's base shade and the pixel to its right takes shade 6, giving a
// dark split with a bright far edge.
void DrawCrack(Image& sheet, int left, int top, uint8_t ramp, const std::vector<Polyline>& crack)
{
    const std::vector<Point> pixels = CrackPixels(crack);
    // Checks the whole list, so a lip never overwrites a crack pixel darkened earlier; lips also
    // skip column 31 and key pixels.
    auto onCrack = [&](int x, int y) {
        return std::any_of(pixels.begin(), pixels.end(), [&](Point p) { return p.x == x && p.y == y; });
    };
    for (const Point& p : pixels) {
        sheet.at(left + p.x, top + p.y) = ramp;
        // The far lip of the split catches the light.
        if (p.x + 1 < 31 && !onCrack(p.x + 1, p.y) && sheet.at(left + p.x + 1, top + p.y) != kKey)
            sheet.at(left + p.x + 1, top + p.y) = uint8_t(ramp + 6);
    }
}

// A round window in the block through which the ball drawn beneath it shows.
void CutWindow(Image& sheet, int left, int top, uint8_t ramp)
{
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Distances run from pixel centres to (16, 8). Pixel (10, 8) gives dx = -5.5, dy = 0.5
            // and d ≈ 5.52, a rim pixel with dx + dy < 0, so it takes shade 1; its mirror (21, 8)
            // takes shade 6. Past 6.4 the bevel stays.
            const double dx = x + 0.5 - 16.0, dy = y + 0.5 - 8.0;
            const double d = std::hypot(dx, dy);
            uint8_t& pixel = sheet.at(left + x, top + y);
            if (d < 5.2)
                pixel = kKey;
            else if (d < 6.4)  // the window is sunk in: its upper-left wall lies in shadow
                pixel = uint8_t(ramp + (dx + dy < 0 ? 1 : 6));
        }
    }
}

// Pass-through arrow: a thin frame around a see-through body and a solid arrow.
void DrawArrowBlock(Image& sheet, int left, int top, uint8_t ramp, int direction)
{
    // direction: 0 up, 1 down, 2 left, 3 right
    const bool vertical = direction < 2;
    // `along` runs from the tip and is flipped for down and right. Outside the cell the answer is
    // false, so edge pixels see empty neighbours.
    auto inArrow = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 32 || y >= 16)
            return false;
        double along = vertical ? y + 0.5 : x + 0.5;
        const double across = std::abs(vertical ? x + 0.5 - 16.0 : y + 0.5 - 8.0);
        const double length = vertical ? 16.0 : 32.0;
        if (direction == 1 || direction == 3)
            along = length - along;
        const double tip = vertical ? 1.5 : 6.0, head = vertical ? 6.0 : 8.0, tail = vertical ? 14.0 : 26.0;
        if (along < tip || along > tail)
            return false;
        // The head widens from the tip. For an up arrow at y = 4, 3 × 0.95 + 0.5 = 3.35, so
        // columns 13 to 18 are inside; the shaft keeps 2 either side.
        if (along < tip + head)
            return across <= (along - tip) * (vertical ? 0.95 : 0.75) + 0.5;
        return across <= 2.0;
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t& pixel = sheet.at(left + x, top + y);
            const int ring = std::min({x, y, 31 - x, 31 - y});
            if (inArrow(x, y)) {
                int shade = 5;
                // Ink open to the left or above takes the lit shade 7, ink open to the right or
                // below takes shade 4, and the rest takes 5.
                if (!inArrow(x - 1, y) || !inArrow(x, y - 1))
                    shade = 7;
                else if (!inArrow(x + 1, y) || !inArrow(x, y + 1))
                    shade = 4;
                pixel = uint8_t(ramp + shade);
            } else if (inArrow(x - 1, y) || inArrow(x + 1, y) || inArrow(x, y - 1) || inArrow(x, y + 1)) {
                pixel = ramp;
            } else if (ring == 0) {
                pixel = uint8_t(ramp + 2);
            } else if (ring == 1) {
                pixel = uint8_t(ramp + (std::min(x, y) == 1 ? 6 : 3));
            } else {
                // The body alternates shade 3 with the key colour, so what is drawn beneath shows
                // through half of it.
                pixel = (x + y) % 2 == 0 ? uint8_t(ramp + 3) : kKey;
            }
        }
    }
}

// The silver block breaks only from above: its top face is a strip of glass.
void DrawGlassTop(Image& sheet, int left, int top, uint8_t glass)
{
    for (int x = 1; x < 31; ++x) {
        // Overwrites rows 1 to 3 of the silver bevel in the glass ramp. The middle row is bright
        // where x / 3 is a multiple of 3, at x = 1..2, 9..11, 18..20 and 27..29.
        sheet.at(left + x, top + 1) = uint8_t(glass + 7);
        sheet.at(left + x, top + 2) = uint8_t(glass + ((x / 3) % 3 == 0 ? 7 : 5));
        sheet.at(left + x, top + 3) = uint8_t(glass + 3);
    }
}

}  // namespace

void DrawBlocks(Image& sheet, const ArtSources& art)
{
    const Palette& palette = art.palette;
    const auto& first = art.cracks.at("first");
    const auto& second = art.cracks.at("second");
    auto emblem = [&](int type, const char* name, uint8_t ramp) {
        Overlay(sheet, BlockRect(type), FindPicture(art.sprites, name), ramp, palette);
    };
    // Returns the ramp so emblems and cracks share the block's colours; they must be drawn after
    // the bevel or it would cover them.
    auto block = [&](int type, const char* rampName, int depth) {
        const uint8_t ramp = Ramp(art, rampName);
        const SurfaceRect cell = BlockRect(type);
        DrawBevel(sheet, cell.left, cell.top, Width(cell), Height(cell), ramp, depth);
        // A glint on the face, just inside the lit corner.
        for (const Point p : {Point{depth + 1, depth + 1}, Point{depth + 2, depth + 1}, Point{depth + 3, depth + 1},
                              Point{depth + 1, depth + 2}})
            sheet.at(cell.left + p.x, cell.top + p.y) = uint8_t(ramp + 7);
        return ramp;
    };
    auto crack = [&](int type, uint8_t ramp, const std::vector<Polyline>& lines) {
        DrawCrack(sheet, BlockRect(type).left, BlockRect(type).top, ramp, lines);
    };

    // Each cracked look sits in the cell after its plain one, with one more crack pattern per
    // step; blue has three cells, the last with both patterns.
    const uint8_t gold = block(0, "gold", 2);
    block(1, "gold", 2);
    crack(1, gold, first);

    for (int type = 2; type <= 4; ++type) {
        const uint8_t blue = block(type, "blue", 2);
        emblem(type, "plate", blue);
        if (type >= 3)
            crack(type, blue, first);
        if (type == 4)
            crack(type, blue, second);
    }

    const uint8_t grey = block(5, "grey", 3);
    emblem(5, "rivets", grey);

    // The argument block(6, ...) runs before CutWindow, so the window is cut through a finished
    // bevel.
    CutWindow(sheet, BlockRect(6).left, BlockRect(6).top, block(6, "red", 2));

    for (int type = 7; type <= 8; ++type) {
        const uint8_t magenta = block(type, "mag", 2);
        emblem(type, "question", magenta);
        if (type == 8)
            crack(type, magenta, first);
    }

    const uint8_t cyan = block(9, "cyan", 2);
    emblem(9, "spawner", cyan);
    // The window is cut after the emblem, so its middle is key whatever the emblem put there.
    CutWindow(sheet, BlockRect(9).left, BlockRect(9).top, cyan);

    for (int type = 10; type <= 11; ++type) {
        const uint8_t dark = block(type, "dark", 2);
        emblem(type, "repel", dark);
        if (type == 11)
            crack(type, dark, first);
    }

    const char* const arrowRamps[4] = {"maroon", "navy", "forest", "green"};
    // Cells 12 to 15 have no bevel; direction d pairs with the ramp at the same index.
    for (int d = 0; d < 4; ++d)
        DrawArrowBlock(sheet, BlockRect(12 + d).left, BlockRect(12 + d).top, Ramp(art, arrowRamps[d]), d);

    for (int type = 16; type <= 17; ++type) {
        const uint8_t silver = block(type, "silver", 2);
        DrawGlassTop(sheet, BlockRect(type).left, BlockRect(type).top, Ramp(art, "sky"));
        emblem(type, "chevrons", silver);
        if (type == 17)
            crack(type, silver, first);
    }
}

void DrawItems(Image& sheet, const ArtSources& art)
{
    struct ItemLook {
        const char* ramp;
        const char* symbol;
    };
    const ItemLook looks[7] = {{"red", "bigball"}, {"sky", "smallball"},  {"green", "wider"},  {"orange", "narrower"},
                               {"gold", "widest"}, {"violet", "reverse"}, {"teal", "infinite"}};
    // Item k fills ItemRect(k); the capsule is inset one pixel, leaving the cell's border
    // untouched.
    for (int k = 0; k < 7; ++k) {
        const uint8_t ramp = Ramp(art, looks[k].ramp);
        const SurfaceRect cell = ItemRect(k);
        DrawCapsule(sheet, cell.left + 1, cell.top + 1, Width(cell) - 2, Height(cell) - 2, ramp);
        Overlay(sheet, cell, FindPicture(art.sprites, looks[k].symbol), ramp, art.palette);
    }
}
