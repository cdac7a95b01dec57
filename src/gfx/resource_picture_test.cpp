// Pixel colours of bitmap resources, whatever their depth and row order.
#include <gtest/gtest.h>

#include "gfx/display.h"
#include "gfx/resource_picture.h"
#include "platform/headless/headless.h"
#include "support/bitmap_fixture.h"
#include "support/headless_game.h"

namespace {

// The headless platform is reset before and after each test, so resources set by one test do not
// reach the next.
class ResourcePictures : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }
    void TearDown() override { HeadlessReset(); }
};

// Index 9 gives red 9, green 246 and blue 4, which is 0x09F604.
uint32_t FixtureColor(int index)
{
    // The fixture's table: red i, green 255 - i, blue i / 2.
    return (uint32_t(index) << 16) | (uint32_t(255 - index) << 8) | uint32_t(index / 2);
}

TEST_F(ResourcePictures, ColoursAtTopLeftCoordinatesForEveryLayout)
{
    // Index (x + 4y) mod 16, so pixel (1, 2) gives 9, the value checked below.
    const auto pattern = [](int x, int y) { return (x + 4 * y) % 16; };
    for (const BitmapShape& shape : {BitmapShape{161, 136, 4, true, true, 16}, BitmapShape{9, 5, 4, false, false, 16},
                                     BitmapShape{7, 3, 8, true, false, 256}, BitmapShape{7, 3, 8, false, true, 256}}) {
        // Every shape is stored under the same name, so each pass replaces the previous resource.
        HeadlessSetResource("DATA", ResourceType::Bitmap, MakeBitmap(shape, pattern));
        ResourcePicture picture = OpenResourcePicture("DATA");
        EXPECT_EQ(PicturePixel(picture, 0, 0), FixtureColor(0)) << "top-left, not the bottom row";
        EXPECT_EQ(PicturePixel(picture, 1, 2), FixtureColor(9));
        // For the 161 x 136 shape the pixel at (160, 135) has index (160 + 540) mod 16 = 12.
        EXPECT_EQ(PicturePixel(picture, shape.width - 1, shape.height - 1),
                  FixtureColor(pattern(shape.width - 1, shape.height - 1)));
        EXPECT_EQ(PicturePixel(picture, shape.width, 0), kNoPictureColor);
        EXPECT_EQ(PicturePixel(picture, 0, -1), kNoPictureColor);
        CloseResourcePicture(picture);
    }
}

TEST_F(ResourcePictures, UnreadableResourcesGiveNoColour)
{
    BitmapShape shape{8, 8, 4, true, true, 16};
    std::vector<uint8_t> truncated = MakeBitmap(shape, [](int, int) { return 3; });
    // Five bytes are cut off, so the test expects every pixel of this resource to give no colour.
    truncated.resize(truncated.size() - 5);
    HeadlessSetResource("DATA", ResourceType::Bitmap, truncated);
    HeadlessHideResource("BITMAP", ResourceType::Bitmap);
    // Three ways to fail: truncated data, a hidden resource, and a name that was never set.
    for (const char* name : {"DATA", "BITMAP", "NOSUCH"}) {
        ResourcePicture picture = OpenResourcePicture(name);
        EXPECT_EQ(PicturePixel(picture, 0, 0), kNoPictureColor) << name;
        CloseResourcePicture(picture);
    }
}

TEST_F(ResourcePictures, IndexBeyondAShortColourTableGivesNoColour)
{
    // A four-entry table in which column 3 holds index 200.
    HeadlessSetResource("DATA", ResourceType::Bitmap,
                        MakeBitmap(BitmapShape{4, 4, 8, true, true, 4}, [](int x, int) { return x == 3 ? 200 : x; }));
    ResourcePicture picture = OpenResourcePicture("DATA");
    EXPECT_EQ(PicturePixel(picture, 2, 0), FixtureColor(2));
    EXPECT_EQ(PicturePixel(picture, 3, 0), kNoPictureColor);
    CloseResourcePicture(picture);
}

}  // namespace

namespace {

class SheetPicture : public HeadlessGame {};

// The sprite sheet read as a picture gives the colours the display shows for it.
TEST_F(SheetPicture, AgreesWithTheLoadedSpriteSheet)
{
    ASSERT_EQ(Start(), -1);
    ResourcePicture picture = OpenResourcePicture("BITMAP");
    EXPECT_EQ(PicturePixel(picture, 639, 0), 0xFF00FFu) << "the key colour right of the glyph rows";
    // Every 3rd row and 5th column of the 640 x 272 sheet is sampled. Each sheet pixel's index is
    // looked up in paletteTable and compared with the resource's own colour, so the loader's byte
    // swap and row order must agree with PicturePixel.
    for (int y = 0; y < 272; y += 3) {
        for (int x = 0; x < 640; x += 5) {
            const PaletteEntry& e = display.paletteTable[display.spriteSheet->pixels[y * 640 + x]];
            ASSERT_EQ(PicturePixel(picture, x, y), (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue)
                << x << "," << y;
        }
    }
    CloseResourcePicture(picture);
}

}  // namespace
