// Text measure, glyph placement and the edge rule, through the blit log.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/glyph_width.h"
#include "gfx/text.h"
#include "support/blit_watch.h"

namespace {

TEST(TextWidth, WidthTableAndMeasure)
{
    struct Case {
        const char* characters;
        int width;
    };
    const Case cases[] = {
        {"!',.:;Iil|", 5},
        {" ()[]{}`", 7},
        {"<>j", 8},
        {"/", 9},
        {"\"+-=_", 10},
        {"^", 12},
        {"0123456789$%*?\\ABZabz", 13},
        {"#&G~", 14},
        {"@", 15},
        {"MWmw", 16},
        {"\x7f\x80\xff\x01", 13},
    };
    for (const Case& c : cases)
        for (const char* p = c.characters; *p != 0; ++p)
            EXPECT_EQ(GlyphWidth(static_cast<unsigned char>(*p)), c.width)
                << "code " << int(static_cast<unsigned char>(*p));

    EXPECT_EQ(TextWidth(""), 1);
    EXPECT_EQ(TextWidth("TIME"), 44);
    EXPECT_EQ(TextWidth("You Must Clear All Stages First !!"), 328);
}

using TextDrawing = BlitWatch;

void ExpectBlits(const std::vector<BlitRecord>& actual, const std::vector<BlitRecord>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "blit " << i << " at " << actual[i].x << "," << actual[i].y << " from "
                                          << actual[i].rect.left << "," << actual[i].rect.top;
}

TEST_F(TextDrawing, GlyphsComeFromTheirRowCellAndColour)
{
    // "!" row 0 cell 0; "A" row 1 cell 1; "m" row 2 cell 13; space and a code
    // outside 32..126 draw nothing but advance 6 and 12.
    DrawText(10, 20, "!A m\x80~", 1);
    ExpectBlits(blits_, {
                            {10, 20, {0, 48, 7, 64}},
                            {14, 20, {18, 64, 33, 80}},
                            {14 + 12 + 6, 20, {18 * 13, 80, 18 * 13 + 18, 96}},
                            {32 + 15 + 12, 20, {18 * 30, 80, 18 * 30 + 16, 96}},
                        });
}

TEST_F(TextDrawing, CrossingTheRightEdgeSkipsWholeGlyphs)
{
    // Each "M" is 18 px wide and advances 15: at 600 and 615 they fit
    // (615 + 18 = 633), at 630 no longer. Then "i" (7 wide) at 645 is off too.
    DrawText(600, 0, "MMMi", 2);
    ASSERT_EQ(blits_.size(), 2u);
    EXPECT_EQ(blits_[0].x, 600);
    EXPECT_EQ(blits_[1].x, 615);

    blits_.clear();
    // At the left edge the glyphs after a skipped one appear once they fit.
    DrawText(-10, 0, "MMi", 0);
    ASSERT_EQ(blits_.size(), 2u);
    EXPECT_EQ(blits_[0].x, 5);
    EXPECT_EQ(blits_[1].x, 20);
}

TEST_F(TextDrawing, DigitsAdvanceTwelveAndSkipOtherCharacters)
{
    DrawDigits(512, 10, "05", 0);
    DrawDigits(0, 1, "1:2", 1);
    ExpectBlits(blits_, {
                            {512, 160, {0, 208, 15, 240}},
                            {524, 160, {90, 208, 105, 240}},
                            {0, 16, {18, 240, 33, 272}},
                            {24, 16, {36, 240, 51, 272}},
                        });
}

TEST_F(TextDrawing, EdgeRuleAtAllFourEdges)
{
    struct Case {
        int x, y;
        bool drawn;
    };
    // A 16 x 16 sprite.
    const Case cases[] = {
        {0, 0, true},    {-1, 0, false},  {0, -1, false}, {624, 464, true},
        {625, 0, false}, {0, 465, false}, {624, 0, true}, {0, 464, true},
    };
    for (const Case& c : cases) {
        blits_.clear();
        DrawSprite(c.x, c.y, SurfaceRect{0, 144, 16, 160});
        EXPECT_EQ(blits_.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    }
}

}  // namespace
