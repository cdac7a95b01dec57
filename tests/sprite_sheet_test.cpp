// The committed sprite sheet: file format, fixed colours, and which pixels of each
// sprite rectangle are drawn or left transparent.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/sheet_layout.h"
#include "state/playfield_records.h"

namespace {

// Short local names for the sheet's layout constants; every pixel access below stays within kWidth
// by kHeight.
constexpr int kWidth = kSheetWidth;
constexpr int kHeight = kSheetHeight;
// The palette index that marks a pixel as transparent; any other index counts as drawn, whatever
// colour it holds.
constexpr uint8_t kKey = kSheetKeyIndex;

// The whole file as raw bytes, with pixelsAt being the byte offset of the first stored pixel row
// as read from the file header.
struct Sheet {
    std::vector<uint8_t> file;
    uint32_t pixelsAt = 0;

    // Reads a little-endian 32-bit field starting at byte at. The top byte is widened to uint32_t
    // before its 24-bit shift, so that shift is unsigned. The caller must keep at + 3 inside file,
    // which each test ensures by asserting the file size first.
    uint32_t u32(size_t at) const
    {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24;
    }
    // Top-down coordinates; rows are stored bottom-up.
    uint8_t at(int x, int y) const { return file[pixelsAt + size_t(kHeight - 1 - y) * kWidth + x]; }
    // Entry index of the colour table starts after the 14-byte file header and the 40-byte info
    // header, and is stored as blue, green, red and a reserved byte. For example, index 2 occupies
    // bytes 62 to 65, with red at 64.
    bool colourIs(uint8_t index, uint8_t r, uint8_t g, uint8_t b) const
    {
        const size_t entry = 54 + 4 * size_t(index);
        return file[entry + 2] == r && file[entry + 1] == g && file[entry] == b;
    }
};

// Reads the sheet once per test process, and every test gets the same object. A missing file gives
// an empty byte vector, and a file under 54 bytes leaves pixelsAt at 0. Each test then stops at
// its size assertion before indexing.
const Sheet& LoadSheet()
{
    static Sheet sheet = [] {
        Sheet s;
        std::ifstream in(std::string(TALUS_SOURCE_DIR) + "/assets/bitmap.bmp", std::ios::binary);
        s.file.assign(std::istreambuf_iterator<char>(in), {});
        // Byte 10 of the file header holds the pixel data offset; it is read only when both
        // headers are fully present.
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

// One rectangle of the sheet, the fill it must have, and a name that is printed with any failing
// expectation.
struct Area {
    std::string what;
    SurfaceRect r;
    Fill fill;
};

// Lists every region to check: the named sprite rectangles, slices cut from them, the empty space
// beside each row of sprites, then generated mini-block, block, item and digit cells. Regions may
// overlap, and each one is judged on its own.
std::vector<Area> SpriteAreas()
{
    // Only the first 5 rows of piece (1, 0) and the first 5 columns of piece (0, 1) must be solid.
    // Piece (1, 1) must show the screen pattern.
    const SurfaceRect frameCentre = FramePiece(1, 1);
    const SurfaceRect frameTop = FramePiece(1, 0), frameLeft = FramePiece(0, 1);
    // The last mini-block bounds the clear strip to its right.
    const SurfaceRect lastMini = MiniBlockRect(kMiniBlockCount - 1);
    // Some entries split one sprite. The band tile's last 2 rows must be clear and the rest solid.
    // Each paddle end is clear in a 2 by 2 outer corner. The slider bar is clear in its first 16
    // by 12 pixels and solid in a 7-column strip ending 1 from its right, below its top 2 rows.
    // The font tails start one cell after font 0's '?', '_' and '~' and run to the sheet edge.
    std::vector<Area> areas = {
        {"wall tile", kWallTile, Fill::Solid},
        {"ball 8", kBall8, Fill::Round},
        {"pink dot", kPinkDot, Fill::Round},
        {"blue dot", kBlueDot, Fill::Round},
        {"orange dot", kOrangeDot, Fill::Round},
        {"black dot", kBlackDot, Fill::Round},
        {"ball 16", kBall16, Fill::Round},
        {"frame", kPanelFrame, Fill::Round},
        {"frame centre", frameCentre, Fill::Screen},
        {"frame top edge", {frameTop.left, frameTop.top, frameTop.right, frameTop.top + 5}, Fill::Solid},
        {"frame left edge", {frameLeft.left, frameLeft.top, frameLeft.left + 5, frameLeft.bottom}, Fill::Solid},
        {"cursor", kCursor, Fill::Some},
        {"dark tile", kDarkTile, Fill::Solid},
        {"spawner ball", kSpawnerBall, Fill::Round},
        {"band tile", {kBandTile.left, kBandTile.top, kBandTile.right, kBandTile.bottom - 2}, Fill::Solid},
        {"band tile foot, slider top",
         {kBandTile.left, kBandTile.bottom - 2, kBandTile.right, kBandTile.bottom},
         Fill::Clear},
        {"near-white tile", kLightTile, Fill::Solid},
        {"right of the tiles", {kLightTile.right, kLightTile.top, kSheetWidth, kLightTile.bottom}, Fill::Clear},
        {"above the mini-blocks",
         {MiniBlockRect(0).left, kSliderBar.top, kSheetWidth, MiniBlockRect(0).top},
         Fill::Clear},
        {"paddle left end", kPaddleLeft, Fill::Some},
        {"paddle left tip",
         {kPaddleLeft.left, kPaddleLeft.top, kPaddleLeft.left + 2, kPaddleLeft.top + 2},
         Fill::Clear},
        {"paddle middle", kPaddleMiddle, Fill::Solid},
        {"paddle right end", kPaddleRight, Fill::Some},
        {"paddle right tip",
         {kPaddleRight.right - 2, kPaddleRight.bottom - 2, kPaddleRight.right, kPaddleRight.bottom},
         Fill::Clear},
        {"volume wedge", kSliderBar, Fill::Some},
        {"wedge thin end top",
         {kSliderBar.left, kSliderBar.top, kSliderBar.left + 16, kSliderBar.top + 12},
         Fill::Clear},
        {"wedge thick end",
         {kSliderBar.right - 8, kSliderBar.top + 2, kSliderBar.right - 1, kSliderBar.bottom},
         Fill::Solid},
        {"right of the mini-blocks", {lastMini.right, lastMini.top, kSheetWidth, lastMini.bottom}, Fill::Clear},
        {"right of the blocks", {BlockRect(kBlockTypeCount).left, kBlockTop, kSheetWidth, kItemTop}, Fill::Clear},
        {"right of the items", {ItemRect(kItemKindCount).left, kItemTop, kSheetWidth, kDigitTop}, Fill::Clear},
        {"right of the digits", {DigitRect(0, 9).right + 2, kDigitTop, kSheetWidth, kSheetHeight}, Fill::Clear},
        {"font row 0 tail", {GlyphRect(0, '?').left + kGlyphCell, 0, kSheetWidth, 16}, Fill::Clear},
        {"font row 1 tail", {GlyphRect(0, '_').left + kGlyphCell, 16, kSheetWidth, 32}, Fill::Clear},
        {"font row 2 tail", {GlyphRect(0, '~').left + kGlyphCell, 32, kSheetWidth, 48}, Fill::Clear},
    };
    // Every mini-block is solid throughout.
    for (int k = 0; k < kMiniBlockCount; ++k)
        areas.push_back({"mini-block " + std::to_string(k), MiniBlockRect(k), Fill::Solid});
    // Block types 6 and 9 must show a window, and the arrow types 12 to 15 only need some ink.
    // Every other type must be solid.
    for (int t = 0; t < kBlockTypeCount; ++t) {
        const bool window = t == 6 || t == 9, arrow = t >= 12 && t <= 15;
        areas.push_back({"block " + std::to_string(t), BlockRect(t),
                         window  ? Fill::Window
                         : arrow ? Fill::Some
                                 : Fill::Solid});
    }
    // Every item kind is round: mostly drawn, with clear corners.
    for (int k = 0; k < kItemKindCount; ++k)
        areas.push_back({"item " + std::to_string(k), ItemRect(k), Fill::Round});
    // There are two digit sets of ten. Each digit needs ink, and the strip from its right edge to
    // the start of the next cell must be clear. For example, a digit 20 wide in a 24-wide cell
    // leaves a 4-column gap.
    for (int c = 0; c < 2; ++c)
        for (int d = 0; d < 10; ++d) {
            const SurfaceRect digit = DigitRect(c, d);
            areas.push_back({"digit " + std::to_string(c) + "/" + std::to_string(d), digit, Fill::Some});
            // Digit 9 gets no gap entry; the space right of the last digit is covered above,
            // starting 2 pixels past DigitRect(0, 9).
            if (d < 9)
                areas.push_back({"gap after digit " + std::to_string(d),
                                 {digit.right, digit.top, digit.left + kGlyphCell, digit.bottom},
                                 Fill::Clear});
        }
    return areas;
}

// A pixel counts as drawn when its index differs from the key index.
bool Drawn(const Sheet& s, int x, int y) { return s.at(x, y) != kKey; }

}  // namespace

// Pins the header fields that at() relies on: 8 bits per pixel, no compression, 256 table entries,
// the layout's width and height, and pixel data right after the table, so rows can be indexed as
// exactly kWidth bytes.
TEST(SpriteSheet, IsBottomUpEightBitWithTheFixedColours)
{
    const Sheet& s = LoadSheet();
    // The minimum size is both headers, 256 four-byte table entries and one byte per pixel.
    // Asserting it first keeps every later read inside the file.
    ASSERT_GE(s.file.size(), 54u + 1024u + kWidth * kHeight);
    EXPECT_EQ(s.file[0], 'B');
    EXPECT_EQ(s.file[1], 'M');
    // Bytes 2 to 5 hold the declared file size, which must equal the number of bytes actually
    // read.
    EXPECT_EQ(s.u32(2), s.file.size());
    EXPECT_EQ(s.u32(14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(s.u32(18), uint32_t(kWidth));
    EXPECT_EQ(s.u32(22), uint32_t(kHeight));  // positive height: bottom-up rows
    // Only the low byte of the 16-bit bit-count field is read.
    EXPECT_EQ(s.file[28], 8);
    EXPECT_EQ(s.u32(30), 0u);  // uncompressed
    EXPECT_EQ(s.u32(46), 256u);
    EXPECT_EQ(s.pixelsAt, 54u + 1024u);
    // Two palette entries are pinned to fixed colours; index 255 is also the outline index the
    // glyph test expects.
    EXPECT_TRUE(s.colourIs(71, 255, 0, 255));
    EXPECT_TRUE(s.colourIs(255, 4, 4, 4));
}

// Walks every area from SpriteAreas, counting drawn pixels, then judges that count by the area's
// fill.
TEST(SpriteSheet, SpritesAreDrawnWhereTheyBelongAndTransparentElsewhere)
{
    const Sheet& s = LoadSheet();
    ASSERT_GE(s.file.size(), 54u + 1024u + kWidth * kHeight);
    for (const Area& a : SpriteAreas()) {
        int drawn = 0, total = 0;
        for (int y = a.r.top; y < a.r.bottom; ++y)
            for (int x = a.r.left; x < a.r.right; ++x) {
                drawn += Drawn(s, x, y);
                ++total;
                // The screen check runs per pixel: a pixel is transparent only when both its
                // column and row offsets from the area's top-left are odd. So offset (1, 1) is
                // clear, while (1, 0), (0, 1) and (2, 2) are drawn.
                if (a.fill == Fill::Screen) {
                    EXPECT_EQ(Drawn(s, x, y), (x - a.r.left) % 2 == 0 || (y - a.r.top) % 2 == 0)
                        << a.what << " at " << x << "," << y;
                }
            }
        const SurfaceRect& r = a.r;
        // The corners are the area's four outermost pixels; right and bottom are exclusive, hence
        // the minus ones.
        const bool corners = Drawn(s, r.left, r.top) || Drawn(s, r.right - 1, r.top) || Drawn(s, r.left, r.bottom - 1)
                             || Drawn(s, r.right - 1, r.bottom - 1);
        // These are integer midpoints: an area from x 64 to 96 has midX 80.
        const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
        switch (a.fill) {
        case Fill::Solid: EXPECT_EQ(drawn, total) << a.what; break;
        // A round area needs more than half its pixels drawn and all four corners clear. An 8 by 8
        // ball needs at least 33 of its 64 pixels.
        case Fill::Round:
            EXPECT_GT(drawn, total / 2) << a.what;
            EXPECT_FALSE(corners) << a.what;
            break;
        case Fill::Some: EXPECT_GT(drawn, 0) << a.what; break;
        // A window needs a clear centre pixel, with the left and right edges drawn on the middle
        // row.
        case Fill::Window:
            EXPECT_FALSE(Drawn(s, midX, midY)) << a.what;
            EXPECT_TRUE(Drawn(s, r.left, midY) && Drawn(s, r.right - 1, midY)) << a.what;
            break;
        // The screen pattern was already checked pixel by pixel in the loop.
        case Fill::Screen: break;
        case Fill::Clear: EXPECT_EQ(drawn, 0) << a.what; break;
        }
    }
    // This is checked apart from the areas, because Some asks for only one drawn pixel anywhere in
    // the cursor.
    EXPECT_TRUE(Drawn(s, kCursor.left, kCursor.top)) << "the cursor's hot spot is its top-left pixel";
}

// A glyph's image is w + 2 wide and the next glyph starts w - 1 further on, so its last
// 3 columns lie under the next glyph's first 3: they stay clear, and neighbouring
// glyphs never share an outline pixel.
TEST(SpriteSheet, GlyphsLeaveTheOverlapClearAndFontZeroUsesOnlyFillAndOutline)
{
    const Sheet& s = LoadSheet();
    ASSERT_GE(s.file.size(), 54u + 1024u + kWidth * kHeight);
    // Particle text reads font 0 by exact colour, so its indices must be unambiguous.
    const uint8_t fill = s.at(GlyphRect(0, 'I').left + 2, GlyphRect(0, 'I').top + 6), outline = 255;
    // The fill index is read from font 0's 'I' at offset (2, 6) rather than fixed. The test stops
    // unless that index holds the expected colour.
    ASSERT_TRUE(s.colourIs(fill, 252, 252, 252));
    for (int font = 0; font < 3; ++font) {
        // Covers every printable ASCII character from '!' to '~' in each of the three fonts; space
        // is not checked.
        for (int ch = 33; ch <= 126; ++ch) {
            const SurfaceRect glyph = GlyphRect(font, static_cast<unsigned char>(ch));
            const int left = glyph.left, top = glyph.top;
            int fills = 0, outlines = 0, inked = 0;
            for (int y = top; y < glyph.bottom; ++y)
                for (int x = left; x < left + kGlyphCell; ++x) {
                    const uint8_t p = s.at(x, y);
                    if (x >= glyph.right - 3) {
                        EXPECT_EQ(p, kKey) << "font " << font << " '" << char(ch) << "' drawn at column " << x - left
                                           << ", under the next glyph";
                        continue;
                    }
                    // Only columns left of the overlap count toward the ink tallies.
                    inked += p != kKey;
                    fills += p == fill;
                    outlines += p == outline;
                    // Font 0 may hold only the fill index, the outline index or the key, so an
                    // exact index match identifies each kind of pixel.
                    if (font == 0) {
                        EXPECT_TRUE(p == fill || p == outline || p == kKey)
                            << "'" << char(ch) << "' at " << x - left << "," << y - top;
                    }
                }
            // Every glyph in every font needs ink; font 0 glyphs also need at least one fill pixel
            // and one outline pixel.
            EXPECT_GT(inked, 0) << "font " << font << " '" << char(ch) << "'";
            if (font == 0) {
                EXPECT_TRUE(fills > 0 && outlines > 0) << "'" << char(ch) << "'";
            }
        }
    }
}

// Stage designers tell the block types apart at a glance, so types of different looks
// share few pixels; a cracked state keeps its type's look with a crack across it.
TEST(SpriteSheet, BlockTypesDifferAndCrackedStatesShowACrack)
{
    const Sheet& s = LoadSheet();
    ASSERT_GE(s.file.size(), 54u + 1024u + kWidth * kHeight);
    // Counts the pixel indices that differ between the 32 by 16 pixels at the left of two block
    // types' cells, in the block row starting at kBlockTop.
    auto differing = [&](int a, int b) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                n += s.at(BlockRect(a).left + x, kBlockTop + y) != s.at(BlockRect(b).left + x, kBlockTop + y);
        return n;
    };
    // For each type, this gives the type it is a cracked state of, or -1. Types 3, 4, 8, 11 and 17
    // come from 2, 3, 7, 10 and 16.
    const int crackedFrom[kBlockTypeCount] = {-1, -1, -1, 2, 3, -1, -1, -1, 7, -1, -1, 10, -1, -1, -1, -1, -1, 16};
    // Follows the chain back to an uncracked type: look(4) goes 4 to 3 to 2 and returns 2, so
    // types 2, 3 and 4 share one look.
    auto look = [&](int t) {
        while (crackedFrom[t] >= 0)
            t = crackedFrom[t];
        return t;
    };
    for (int a = 0; a < kBlockTypeCount; ++a) {
        for (int b = a + 1; b < kBlockTypeCount; ++b)
            if (look(a) != look(b)) {
                // Types with different looks must differ in more than half of the 512 pixels, that
                // is, at least 257.
                EXPECT_GT(differing(a, b), 32 * 16 / 2) << "types " << a << " and " << b;
            }
        if (crackedFrom[a] >= 0) {
            // A cracked type is compared only with the type it comes from, and must differ in at
            // least 24 pixels. Types that share a look skip the more-than-half rule.
            EXPECT_GE(differing(a, crackedFrom[a]), 24) << "type " << a << " beside type " << crackedFrom[a];
        }
    }
}
