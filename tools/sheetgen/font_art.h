#pragma once
// The three font blocks and the large digits, inked and outlined from text pictures.
#include <array>
#include <cstdint>

#include "sheet_image.h"
#include "text_source.h"

constexpr int kGlyphHeight = 16;
constexpr int kGlyphPitch = 18;
constexpr int kDigitPitch = 18;
constexpr int kDigitWidth = 15;
constexpr int kDigitHeight = 32;

struct FontColours {
    uint8_t outline;
    std::array<uint8_t, kGlyphHeight> fill;   // by glyph row
    std::array<uint8_t, kGlyphHeight> upper;  // fill pixels with no ink above them
};

FontColours PlainFontColours(uint8_t fill, uint8_t outline);
// A fill that darkens down the glyph through ramp shades 7..4, outlined in shade 0.
FontColours RampFontColours(uint8_t rampBase);

// Draws glyphs 33..126 in three rows of 16-px cells starting at sheet row top.
void DrawFontBlock(Image& sheet, int top, const PictureSet& skeletons, const FontColours& colours);
// Draws digits 0..9, each 15 x 32, starting at sheet row top, shaded from an 8-shade ramp.
void DrawLargeDigits(Image& sheet, int top, const PictureSet& digits, uint8_t rampBase);
