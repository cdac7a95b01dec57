// The display device's own work: keyed blits, fills, lost surfaces, and the
// palette conversion that presenting does.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display_device.h"
#include "platform/palette_convert.h"

namespace {

// A surface built directly, without a device: pitch equals width and every pixel is fill.
Surface MakeSurface(int width, int height, uint8_t fill)
{
    Surface surface;
    surface.width = width;
    surface.height = height;
    surface.pitch = width;
    surface.pixels.assign(static_cast<size_t>(width) * height, fill);
    return surface;
}

TEST(DisplayDevice, KeyedBlitSkipsTheKeyColour)
{
    Surface sheet = MakeSurface(4, 2, 71);
    // The sheet's rows are {1, 71, 2, 3} and {71, 4, 5, 71}. Blitting columns 0..2 to (1, 1) turns
    // row 1 into 9,1,9,2,9, where the key keeps a 9. Row 2 becomes 9,9,4,5,9.
    sheet.pixels = {1, 71, 2, 3, 71, 4, 5, 71};
    sheet.colorKey = 71;
    Surface back = MakeSurface(5, 3, 9);
    ASSERT_EQ(BlitFast(&back, 1, 1, &sheet, SurfaceRect{0, 0, 3, 2}), 1);
    const std::vector<uint8_t> expected = {9, 9, 9, 9, 9, 9, 1, 9, 2, 9, 9, 9, 4, 5, 9};
    EXPECT_EQ(back.pixels, expected);

    // A lost destination makes both the blit and the fill return 0 and leaves the pixels alone.
    back.lost = true;
    EXPECT_EQ(BlitFast(&back, 0, 0, &sheet, SurfaceRect{0, 0, 1, 1}), 0);
    EXPECT_EQ(FillSurface(&back, 0xFFFFFF), 0);
    back.lost = false;
    EXPECT_EQ(FillSurface(&back, 0xFFFFFF), 1);
    EXPECT_EQ(back.pixels, std::vector<uint8_t>(15, 255)) << "only the low 8 bits of the fill count";
}

// Both ways of converting, and the two together as presenting runs them.
TEST(DisplayDevice, ConversionLooksUpEveryPixelInThePalette)
{
    PaletteEntry entries[256];
    // Each entry's red, green and blue differ, so a swapped channel shows as a wrong value.
    for (int i = 0; i < 256; ++i)
        entries[i] =
            PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), static_cast<uint8_t>(255 - i), 0};
    const std::unique_ptr<DisplayPalette> palette(CreatePalette(entries));
    using Convert = void (*)(const Surface&, const DisplayPalette&, uint32_t*, int);
    // The full conversion, and the scalar path alone from column 0.
    const Convert ways[] = {
        ConvertToXrgb,
        [](const Surface& f, const DisplayPalette& p, uint32_t* o, int pitch) { ConvertColumns(f, p, o, pitch, 0); },
    };
    // Widths around whole vectors of 64 and groups of 8 exercise every tail.
    for (Convert convert : ways) {
        for (int width : {640, 130, 13, 1}) {
            Surface frame = MakeSurface(width, 3, 0);
            for (size_t i = 0; i < frame.pixels.size(); ++i)
                frame.pixels[i] = static_cast<uint8_t>(i * 37 + 5);
            // Three extra pixels per row, pre-filled with 0xDEADBEEF, show any write past the
            // frame's width.
            const int outPitch = width + 3;
            std::vector<uint32_t> out(static_cast<size_t>(outPitch) * 3, 0xDEADBEEF);
            convert(frame, *palette, out.data(), outPitch);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < width; ++x) {
                    const PaletteEntry& e = entries[frame.pixels[y * width + x]];
                    ASSERT_EQ(out[y * outPitch + x], (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue)
                        << width << ": " << x << "," << y;
                }
                EXPECT_EQ(out[y * outPitch + width], 0xDEADBEEFu) << "the pitch's padding is left alone";
            }
        }
    }
}

}  // namespace
