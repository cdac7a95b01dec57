/*
 * Draws sheet rectangles under a whole-sprite edge rule. Text, centred text and large digits are
 * built from glyph and digit rectangles, all drawn through DrawSprite and BlitSprite.
 */
#include "gfx/text.h"

#include "gfx/display.h"
#include "gfx/sheet_layout.h"

namespace {

constexpr int kDigitAdvance = 12;

}  // namespace

void DrawSprite(int x, int y, const SurfaceRect& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // BlitSprite does no clipping, so the whole sprite must fit: a 16-wide sprite at x 624 ends at
    // 640 and is drawn, but at x 625 it is skipped.
    if (x < 0 || y < 0 || x + width > kScreenWidth || y + height > kScreenHeight)
        return;
    BlitSprite(x, y, rect);
}

void TileScreen(const SurfaceRect& tile)
{
    for (int y = 0; y < kScreenHeight; y += 16) {
        for (int x = 0; x < kScreenWidth; x += 16)
            DrawSprite(x, y, tile);
    }
}

void DrawText(int x, int y, const char* text, int color)
{
    int offset = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (HasGlyph(*p))
            DrawSprite(x + offset, y, GlyphRect(color, *p));
        // The pen advances even when a character has no glyph; a space (width 7) moves it 6.
        offset += GlyphWidth(*p) - 1;
    }
}

int TextWidth(const char* text)
{
    // For "TIME" the advances are 12 + 4 + 15 + 12 = 43, and adding 1 gives 44.
    int width = 1;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        width += GlyphWidth(*p) - 1;
    return width;
}

void DrawCentredText(int y, const char* text, int color)
{
    // Integer division: "TIME" starts at (640 - 44) / 2 = 298.
    DrawText((kScreenWidth - TextWidth(text)) / 2, y, text, color);
}

void DrawDigits(int x, int row, const char* text, int color)
{
    // x advances for every character, so a ':' leaves a 12-px gap.
    for (const char* p = text; *p != 0; ++p, x += kDigitAdvance) {
        if (*p >= '0' && *p <= '9')
            DrawSprite(x, 16 * row, DigitRect(color, *p - '0'));
    }
}
