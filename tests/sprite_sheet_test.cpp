// The committed sprite sheet: file format, fixed colours, and which pixels of each
// sprite rectangle are drawn or left transparent.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/glyph_width.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 272;
constexpr uint8_t kKey = 71;

struct Sheet {
    std::vector<uint8_t> file;
    uint32_t pixelsAt = 0;

    uint32_t u32(size_t at) const
    {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24;
    }
    // Top-down coordinates; rows are stored bottom-up.
    uint8_t at(int x, int y) const { return file[pixelsAt + size_t(kHeight - 1 - y) * kWidth + x]; }
    bool colourIs(uint8_t index, uint8_t r, uint8_t g, uint8_t b) const
    {
        const size_t entry = 54 + 4 * size_t(index);
        return file[entry + 2] == r && file[entry + 1] == g && file[entry] == b;
    }
};

const Sheet& LoadSheet()
{
    static Sheet sheet = [] {
        Sheet s;
        std::ifstream in(std::string(TALUS_SOURCE_DIR) + "/assets/bitmap.bmp", std::ios::binary);
        s.file.assign(std::istreambuf_iterator<char>(in), {});
        if (s.file.size() >= 54)
            s.pixelsAt = s.u32(10);
        return s;
    }();
    return sheet;
}

enum class Fill {
    Solid,   // every pixel drawn
    Round,   // something drawn, the four corners transparent
    Some,    // something drawn
    Window,  // a solid block with a see-through hole in its middle
    Screen,  // every second pixel of every second row transparent, the rest drawn
    Clear,   // nothing drawn
};

struct Area {
    std::string what;
    int left, top, right, bottom;
    Fill fill;
};

std::vector<Area> SpriteAreas()
{
    std::vector<Area> areas = {
        {"wall tile", 0, 144, 16, 160, Fill::Solid},
        {"ball 8", 16, 144, 32, 160, Fill::Round},
        {"pink dot", 32, 144, 40, 152, Fill::Round},
        {"blue dot", 40, 144, 48, 152, Fill::Round},
        {"orange dot", 32, 152, 40, 160, Fill::Round},
        {"black dot", 40, 152, 48, 160, Fill::Round},
        {"ball 16", 48, 144, 80, 176, Fill::Round},
        {"frame", 80, 144, 112, 176, Fill::Round},
        {"frame centre", 88, 152, 104, 168, Fill::Screen},
        {"frame top edge", 88, 144, 104, 149, Fill::Solid},
        {"frame left edge", 80, 152, 85, 168, Fill::Solid},
        {"cursor", 112, 144, 128, 160, Fill::Some},
        {"dark tile", 128, 144, 144, 160, Fill::Solid},
        {"spawner ball", 144, 144, 160, 160, Fill::Round},
        {"band tile", 160, 144, 176, 160, Fill::Solid},
        {"band tile foot, slider top", 160, 160, 176, 162, Fill::Clear},
        {"near-white tile", 176, 144, 192, 160, Fill::Solid},
        {"right of the tiles", 192, 144, 640, 160, Fill::Clear},
        {"above the mini-blocks", 240, 160, 640, 168, Fill::Clear},
        {"paddle left end", 0, 160, 16, 176, Fill::Some},
        {"paddle left tip", 0, 160, 2, 162, Fill::Clear},
        {"paddle middle", 16, 160, 32, 176, Fill::Solid},
        {"paddle right end", 32, 160, 48, 176, Fill::Some},
        {"paddle right tip", 46, 174, 48, 176, Fill::Clear},
        {"volume wedge", 112, 160, 240, 176, Fill::Some},
        {"wedge thin end top", 112, 160, 128, 172, Fill::Clear},
        {"wedge thick end", 232, 162, 239, 176, Fill::Solid},
        {"right of the mini-blocks", 448, 168, 640, 176, Fill::Clear},
        {"right of the blocks", 576, 176, 640, 192, Fill::Clear},
        {"right of the items", 224, 192, 640, 208, Fill::Clear},
        {"right of the digits", 177, 208, 640, 272, Fill::Clear},
        {"font row 0 tail", 558, 0, 640, 16, Fill::Clear},
        {"font row 1 tail", 576, 16, 640, 32, Fill::Clear},
        {"font row 2 tail", 558, 32, 640, 48, Fill::Clear},
    };
    for (int k = 0; k < 13; ++k)
        areas.push_back({"mini-block " + std::to_string(k), 240 + 16 * k, 168, 256 + 16 * k, 176, Fill::Solid});
    for (int t = 0; t < 18; ++t) {
        const bool window = t == 6 || t == 9, arrow = t >= 12 && t <= 15;
        areas.push_back({"block " + std::to_string(t), 32 * t, 176, 32 * t + 32, 192,
                         window ? Fill::Window : arrow ? Fill::Some : Fill::Solid});
    }
    for (int k = 0; k < 7; ++k)
        areas.push_back({"item " + std::to_string(k), 32 * k, 192, 32 * k + 32, 208, Fill::Round});
    for (int c = 0; c < 2; ++c)
        for (int d = 0; d < 10; ++d) {
            const int top = 208 + 32 * c, x = 18 * d;
            areas.push_back({"digit " + std::to_string(c) + "/" + std::to_string(d), x, top, x + 15, top + 32, Fill::Some});
            if (d < 9)
                areas.push_back({"gap after digit " + std::to_string(d), x + 15, top, x + 18, top + 32, Fill::Clear});
        }
    return areas;
}

bool Drawn(const Sheet& s, int x, int y) { return s.at(x, y) != kKey; }

}  // namespace

TEST(SpriteSheet, IsBottomUpEightBitWithTheFixedColours)
{
    const Sheet& s = LoadSheet();
    ASSERT_GE(s.file.size(), 54u + 1024u + kWidth * kHeight);
    EXPECT_EQ(s.file[0], 'B');
    EXPECT_EQ(s.file[1], 'M');
    EXPECT_EQ(s.u32(2), s.file.size());
    EXPECT_EQ(s.u32(14), 40u);               // BITMAPINFOHEADER
    EXPECT_EQ(s.u32(18), uint32_t(kWidth));
    EXPECT_EQ(s.u32(22), uint32_t(kHeight));  // positive height: bottom-up rows
    EXPECT_EQ(s.file[28], 8);
    EXPECT_EQ(s.u32(30), 0u);                 // uncompressed
    EXPECT_EQ(s.u32(46), 256u);
    EXPECT_EQ(s.pixelsAt, 54u + 1024u);
    EXPECT_TRUE(s.colourIs(71, 255, 0, 255));
    EXPECT_TRUE(s.colourIs(255, 4, 4, 4));
}

TEST(SpriteSheet, SpritesAreDrawnWhereTheyBelongAndTransparentElsewhere)
{
    const Sheet& s = LoadSheet();
    ASSERT_GE(s.file.size(), 54u + 1024u + kWidth * kHeight);
    for (const Area& a : SpriteAreas()) {
        int drawn = 0, total = 0;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) {
                drawn += Drawn(s, x, y);
                ++total;
                if (a.fill == Fill::Screen) {
                    EXPECT_EQ(Drawn(s, x, y), (x - a.left) % 2 == 0 || (y - a.top) % 2 == 0)
                        << a.what << " at " << x << "," << y;
                }
            }
        const bool corners = Drawn(s, a.left, a.top) || Drawn(s, a.right - 1, a.top)
                             || Drawn(s, a.left, a.bottom - 1) || Drawn(s, a.right - 1, a.bottom - 1);
        const int midX = (a.left + a.right) / 2, midY = (a.top + a.bottom) / 2;
        switch (a.fill) {
        case Fill::Solid:
            EXPECT_EQ(drawn, total) << a.what;
            break;
        case Fill::Round:
            EXPECT_GT(drawn, total / 2) << a.what;
            EXPECT_FALSE(corners) << a.what;
            break;
        case Fill::Some:
            EXPECT_GT(drawn, 0) << a.what;
            break;
        case Fill::Window:
            EXPECT_FALSE(Drawn(s, midX, midY)) << a.what;
            EXPECT_TRUE(Drawn(s, a.left, midY) && Drawn(s, a.right - 1, midY)) << a.what;
            break;
        case Fill::Screen:
            break;
        case Fill::Clear:
            EXPECT_EQ(drawn, 0) << a.what;
            break;
        }
    }
    EXPECT_TRUE(Drawn(s, 112, 144)) << "the cursor's hot spot is its top-left pixel";
}

TEST(SpriteSheet, GlyphsStayInsideTheirWidthAndFontZeroUsesOnlyFillAndOutline)
{
    const Sheet& s = LoadSheet();
    ASSERT_GE(s.file.size(), 54u + 1024u + kWidth * kHeight);
    // Particle text reads font 0 by exact colour, so its indices must be unambiguous.
    const uint8_t fill = s.at(18 * ('I' - 64) + 2, 16 + 6), outline = 255;
    ASSERT_TRUE(s.colourIs(fill, 252, 252, 252));
    for (int font = 0; font < 3; ++font) {
        for (int ch = 33; ch <= 126; ++ch) {
            const int w = GlyphWidth(static_cast<unsigned char>(ch));
            const int left = 18 * (ch - (ch < 64 ? 33 : ch < 96 ? 64 : 96));
            const int top = 48 * font + 16 * (ch < 64 ? 0 : ch < 96 ? 1 : 2);
            int fills = 0, outlines = 0, inked = 0;
            for (int y = top; y < top + 16; ++y)
                for (int x = left; x < left + 18; ++x) {
                    const uint8_t p = s.at(x, y);
                    if (x >= left + w + 2) {
                        EXPECT_EQ(p, kKey) << "font " << font << " '" << char(ch) << "' beyond its width";
                        continue;
                    }
                    inked += p != kKey;
                    fills += p == fill;
                    outlines += p == outline;
                    if (font == 0) {
                        EXPECT_TRUE(p == fill || p == outline || p == kKey)
                            << "'" << char(ch) << "' at " << x - left << "," << y - top;
                    }
                }
            EXPECT_GT(inked, 0) << "font " << font << " '" << char(ch) << "'";
            if (font == 0) {
                EXPECT_TRUE(fills > 0 && outlines > 0) << "'" << char(ch) << "'";
            }
        }
    }
}
