#pragma once
// The three font blocks and the large digits, inked and outlined from text pictures.
#include <array>
#include <cstdint>

#include "gfx/sheet_layout.h"
#include "sheet_image.h"
#include "text_source.h"

struct FontColours {
    uint8_t outline;
    std::array<uint8_t, kGlyphHeight> fill;   // by glyph row
    std::array<uint8_t, kGlyphHeight> upper;  // fill pixels with no ink above them
};

FontColours PlainFontColours(uint8_t fill, uint8_t outline);
// A fill that darkens down the glyph through ramp shades 7..4, outlined in shade 0.
FontColours RampFontColours(uint8_t rampBase);

// Draws glyphs 33..126 into the cells of font colour `color`.
void DrawFontBlock(Image& sheet, int color, const PictureSet& skeletons, const FontColours& colours);
// Draws digits 0..9 of digit colour `color`, shaded from an 8-shade ramp.
void DrawLargeDigits(Image& sheet, int color, const PictureSet& digits, uint8_t rampBase);
