/*
 * Turns '#' text pictures into outlined, shaded glyphs and large digits on the sheet. Each picture
 * is inked into a Mask with a one-pixel margin. Inked pixels then take a colour by row and by
 * whether ink lies above, and empty pixels touching ink take the outline colour. FontColours
 * carries those choices, flat from PlainFontColours or graded from RampFontColours.
 */
#include "font_art.h"

#include <string>
#include <vector>

#include "gfx/glyph_width.h"

namespace {

// Which pixels of a w x h area carry ink.
struct Mask {
    int width, height;
    std::vector<bool> on;

    // at() is false outside the area, so edge tests see empty surroundings; set() does no such
    // check, and callers keep the pen inside.
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y) * width + x]; }
    void set(int x, int y) { on[size_t(y) * width + x] = true; }
};

Mask EmptyMask(int width, int height) { return {width, height, std::vector<bool>(size_t(width) * height)}; }

// Covers the eight neighbours too, so the outline fills diagonal corners.
bool TouchesInk(const Mask& ink, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (ink.at(x + dx, y + dy))
                return true;
    return false;
}

// Inks a skeleton with a 2 x 2 pen, one pixel in from the cell's top-left corner.
Mask StrokeSkeleton(const Picture& skeleton, int cellWidth)
{
    Mask ink = EmptyMask(cellWidth, kGlyphHeight);
    for (int y = 0; y < skeleton.height; ++y)
        for (int x = 0; x < skeleton.width; ++x)
            if (skeleton.at(x, y) == '#')
                for (int dy = 1; dy <= 2; ++dy)
                    for (int dx = 1; dx <= 2; ++dx)
                        ink.set(x + dx, y + dy);
    return ink;
}

void DrawGlyph(Image& sheet, int left, int top, const Mask& ink, const FontColours& colours)
{
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            uint8_t& pixel = sheet.at(left + x, top + y);
            if (ink.at(x, y))
                pixel = ink.at(x, y - 1) ? colours.fill[y] : colours.upper[y];
            else if (TouchesInk(ink, x, y))
                pixel = colours.outline;
        }
    }
}

}  // namespace

FontColours PlainFontColours(uint8_t fill, uint8_t outline)
{
    FontColours colours{outline, {}, {}};
    colours.fill.fill(fill);
    colours.upper.fill(fill);
    return colours;
}

FontColours RampFontColours(uint8_t rampBase)
{
    FontColours colours{rampBase, {}, {}};
    for (int y = 0; y < kGlyphHeight; ++y) {
        // Rows 0 to 3 take shade 6, rows 4 to 7 take shade 5 and later rows take 4; ink with none
        // above is one shade brighter.
        const int shade = y < 4 ? 6 : y < 8 ? 5 : 4;
        colours.fill[y] = uint8_t(rampBase + shade);
        colours.upper[y] = uint8_t(rampBase + shade + 1);
    }
    return colours;
}

void DrawFontBlock(Image& sheet, int color, const PictureSet& skeletons, const FontColours& colours)
{
    for (int ch = 33; ch <= 126; ++ch) {
        const Picture& skeleton = FindPicture(skeletons, std::string(1, char(ch)));
        const int width = GlyphWidth(static_cast<unsigned char>(ch));
        // The pen is two pixels wide and the outline one more: the ink then ends by
        // column w - 2, and the next glyph, drawn w - 1 further on, shares no pixel.
        if (skeleton.width > width - 4 || skeleton.height > kGlyphHeight - 3)
            Fail("glyph '" + skeleton.name + "' is larger than its cell allows");
        const SurfaceRect cell = GlyphRect(color, static_cast<unsigned char>(ch));
        // For w = 8, a skeleton at most 4 wide inks columns 1 to 5 and its outline reaches column
        // 6; the mask's last columns stay empty.
        const Mask ink = StrokeSkeleton(skeleton, width + 2);
        DrawGlyph(sheet, cell.left, cell.top, ink, colours);
    }
}

void DrawLargeDigits(Image& sheet, int color, const PictureSet& digits, uint8_t rampBase)
{
    for (int d = 0; d <= 9; ++d) {
        const Picture& picture = FindPicture(digits, std::to_string(d));
        if (picture.width > 11 || picture.height > 15)
            Fail("large digit " + picture.name + " is larger than 11 x 15");
        Mask ink = EmptyMask(kDigitWidth, kDigitHeight);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.at(x, y) == '#') {
                    // Picture rows are doubled: row y covers mask rows 2y + 1 and 2y + 2, one
                    // pixel in to leave room for the outline.
                    ink.set(x + 1, 2 * y + 1);
                    ink.set(x + 1, 2 * y + 2);
                }
        const SurfaceRect cell = DigitRect(color, d);
        for (int y = 0; y < kDigitHeight; ++y) {
            for (int x = 0; x < kDigitWidth; ++x) {
                uint8_t& pixel = sheet.at(cell.left + x, cell.top + y);
                if (ink.at(x, y)) {
                    // Bright at the top, deeper toward the bottom, lit edges on top and left.
                    int shade = 6 - y / 11;
                    if (!ink.at(x, y - 1) || !ink.at(x - 1, y))
                        shade += 1;
                    if (!ink.at(x, y + 1) || !ink.at(x + 1, y))
                        shade -= 2;
                    pixel = uint8_t(rampBase + shade);
                } else if (TouchesInk(ink, x, y)) {
                    pixel = rampBase;
                }
            }
        }
    }
}
