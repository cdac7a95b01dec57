#include "gfx/text.h"

#include "gfx/display.h"
#include "gfx/glyph_width.h"

namespace {

constexpr int kGlyphCell = 18;
constexpr int kGlyphHeight = 16;
constexpr int kFontBlockHeight = 48;
constexpr int kDigitTop = 208;
constexpr int kDigitWidth = 15;
constexpr int kDigitHeight = 32;
constexpr int kDigitAdvance = 12;

}  // namespace

void DrawSprite(int x, int y, const SurfaceRect& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (x < 0 || y < 0 || x + width > kScreenWidth || y + height > kScreenHeight)
        return;
    BlitSprite(x, y, rect);
}

void DrawText(int x, int y, const char* text, int color)
{
    int offset = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned char ch = *p;
        const int w = GlyphWidth(ch);
        if (ch >= 33 && ch <= 126) {
            const int row = (ch - 32) / 32;            // 33..63, 64..95, 96..126
            const int first = row == 0 ? 33 : 32 * (row + 1);
            const int left = kGlyphCell * (ch - first);
            const int top = kFontBlockHeight * color + kGlyphHeight * row;
            DrawSprite(x + offset, y, SurfaceRect{left, top, left + w + 2, top + kGlyphHeight});
        }
        offset += w - 1;
    }
}

int TextWidth(const char* text)
{
    int width = 1;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        width += GlyphWidth(*p) - 1;
    return width;
}

void DrawDigits(int x, int row, const char* text, int color)
{
    const int y = 16 * row;
    const int top = kDigitTop + kDigitHeight * color;
    for (const char* p = text; *p != 0; ++p, x += kDigitAdvance) {
        if (*p >= '0' && *p <= '9') {
            const int left = kGlyphCell * (*p - '0');
            DrawSprite(x, y, SurfaceRect{left, top, left + kDigitWidth, top + kDigitHeight});
        }
    }
}
