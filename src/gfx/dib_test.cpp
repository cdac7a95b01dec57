// Decoding bitmaps: both row orders, both depths, and refusing malformed ones.
#include <gtest/gtest.h>

#include <random>

#include "gfx/dib.h"
#include "support/bitmap_fixture.h"

namespace {

// Values stay below 16, so the same pattern fits both depths, and neighbouring pixels differ.
int Pattern(int x, int y) { return (3 * x + 5 * y) % 16; }

struct LayoutCase {
    const char* name;
    BitmapShape shape;
};

// Lets googletest print a case by its name rather than its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class DibLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DibLayouts, PixelsComeBackAtTopLeftCoordinates)
{
    const BitmapShape& shape = GetParam().shape;
    const std::vector<uint8_t> bytes = MakeBitmap(shape, Pattern);
    DibImage image;
    ASSERT_EQ(DecodeDib(bytes.data(), bytes.size(), &image), 1);
    EXPECT_EQ(image.width, shape.width);
    EXPECT_EQ(image.height, shape.height);
    EXPECT_EQ(image.colorCount, shape.colorCount);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
            ASSERT_EQ(DibPixelIndex(image, x, y), Pattern(x, y)) << x << "," << y;
    // Colour 5 of the fixture's table is red 5, green 250, blue 2.
    EXPECT_EQ(image.colorTable[4 * 5 + 2], 5);
    EXPECT_EQ(image.colorTable[4 * 5 + 1], 250);
    EXPECT_EQ(image.colorTable[4 * 5 + 0], 2);
}

// Widths 7 at 8 bits and 9 at 4 bits leave padding at the end of each row; the last case has a
// 16-entry table at 8 bits, so a colour count below the depth's maximum is read.
INSTANTIATE_TEST_SUITE_P(Cases, DibLayouts,
                         ::testing::Values(LayoutCase{"EightBitBottomUp", {7, 5, 8, true, true, 256}},
                                           LayoutCase{"EightBitTopDown", {7, 5, 8, false, true, 256}},
                                           LayoutCase{"FourBitBottomUp", {9, 4, 4, true, true, 16}},
                                           LayoutCase{"FourBitTopDownBare", {9, 4, 4, false, false, 16}},
                                           LayoutCase{"BareEightBit", {3, 3, 8, true, false, 16}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(Dib, RefusesMalformedBitmaps)
{
    const std::vector<uint8_t> good = MakeBitmap(BitmapShape{}, Pattern);
    DibImage image;
    ASSERT_EQ(DecodeDib(good.data(), good.size(), &image), 1);

    struct Mutation {
        const char* name;
        size_t offset;  // into the file
        uint8_t value;
    };
    // Offsets past 14 skip the file header and hit the fields DecodeDib reads: 12 planes, 14 bit
    // count, 16 compression; setting byte 33, the second byte of colorsUsed, to 2 makes the count
    // at least 512, above any allowed depth.
    const Mutation mutations[] = {
        {"bit count 24", 14 + 14, 24}, {"compressed", 14 + 16, 1},
        {"two planes", 14 + 12, 2},    {"more colours than the depth allows", 14 + 33, 2},
        {"zero width", 14 + 4, 0},     {"pixels before the colour table", 10, 20},
    };
    for (const Mutation& m : mutations) {
        std::vector<uint8_t> bytes = good;
        bytes[m.offset] = m.value;
        EXPECT_EQ(DecodeDib(bytes.data(), bytes.size(), &image), 0) << m.name;
    }
    // Sizes 0 and 13 are too short for a file header, 30 leaves only 16 bytes of info header, and
    // one byte short of the file cuts into the last stored row.
    for (size_t size : {size_t{0}, size_t{13}, size_t{30}, size_t{54 + 1000}, good.size() - 1})
        EXPECT_EQ(DecodeDib(good.data(), size, &image), 0) << "truncated to " << size;
}

// Seeded mutations: whatever the bytes, decoding never reads past them (the
// sanitizer build watches), and what it accepts it can read whole.
TEST(Dib, SurvivesMutatedInput)
{
    // A fixed seed makes any failing round repeat exactly.
    std::mt19937 random(1234);
    const std::vector<uint8_t> seeds[] = {
        MakeBitmap(BitmapShape{}, Pattern),
        MakeBitmap(BitmapShape{5, 6, 4, false, false, 16}, Pattern),
    };
    for (int round = 0; round < 20000; ++round) {
        std::vector<uint8_t> bytes = seeds[round % 2];
        // One to four random bytes are overwritten, then the copy is cut to a random length from 0
        // to its full size, so header truncations are tried as well.
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        bytes.resize(random() % (bytes.size() + 1));
        // A heap copy of exactly the accepted size, so any overread is caught.
        std::vector<uint8_t> exact(bytes);
        DibImage image;
        if (DecodeDib(exact.data(), exact.size(), &image)) {
            int sum = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    sum += DibPixelIndex(image, x, y);
            // Every index is a byte or a nibble and so never negative; the check keeps the reads
            // from being optimised away.
            ASSERT_GE(sum, 0);
        }
    }
}

}  // namespace
