// Presenting a frame converts 640 x 480 indices through the palette; compare it
// with plainly copying a 32-bit frame of the same size, in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/display_device.h"
#include "platform/palette_convert.h"

namespace {

Surface BlankFrame(uint8_t fill)
{
    Surface frame;
    frame.width = 640;
    frame.height = 480;
    frame.pitch = 640;
    frame.pixels.assign(640 * 480, fill);
    return frame;
}

// A frame like busy play: the near-black background, 15 x 14 bevelled blocks
// and 500 shaded balls, each picture using a handful of colours.
Surface PlayLikeFrame()
{
    Surface sheet = BlankFrame(71);
    sheet.colorKey = 71;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            sheet.pixels[y * 640 + x] = static_cast<uint8_t>(y == 0 || x == 0 ? 10 : y == 15 || x == 31 ? 12 : 11);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = x - 8, dy = y - 8, d = dx * dx + dy * dy;
            sheet.pixels[y * 640 + 32 + x] = static_cast<uint8_t>(d >= 64 ? 71 : 200 + d / 8);
        }
    Surface frame = BlankFrame(255);
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 15; ++col)
            BlitFast(&frame, 16 + 32 * col, 48 + 16 * row, &sheet, SurfaceRect{0, 0, 32, 16});
    unsigned seed = 7;
    for (int ball = 0; ball < 500; ++ball) {
        seed = seed * 1103515245u + 12345u;
        BlitFast(&frame, 16 + static_cast<int>((seed >> 8) % 464), 16 + static_cast<int>((seed >> 20) % 448), &sheet,
                 SurfaceRect{32, 0, 48, 16});
    }
    return frame;
}

// The worst case for pair lookups: neighbouring pixels in every combination.
Surface NoiseFrame()
{
    Surface frame = BlankFrame(0);
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = static_cast<uint8_t>(i * 7 + i / 640);
    return frame;
}

std::unique_ptr<DisplayPalette> GreyPalette()
{
    PaletteEntry entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] =
            PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
    return std::unique_ptr<DisplayPalette>(CreatePalette(entries));
}

// What presenting runs: vector instructions where the processor has them.
void ConvertAsPresenting(const Surface& frame, const DisplayPalette& palette, uint32_t* out)
{
    ConvertToXrgb(frame, palette, out, 640);
}

// The table look-ups alone, as a processor without them runs.
void ConvertWithTables(const Surface& frame, const DisplayPalette& palette, uint32_t* out)
{
    ConvertColumns(frame, palette, out, 640, 0);
}

void Convert(benchmark::State& state, const Surface& frame,
             void (*convert)(const Surface&, const DisplayPalette&, uint32_t*))
{
    const auto palette = GreyPalette();
    std::vector<uint32_t> out(640 * 480);
    for (auto _ : state) {
        convert(frame, *palette, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_PaletteConversionPlayFrame(benchmark::State& state) { Convert(state, PlayLikeFrame(), ConvertAsPresenting); }
BENCHMARK(BM_PaletteConversionPlayFrame);

void BM_PaletteConversionNoiseFrame(benchmark::State& state) { Convert(state, NoiseFrame(), ConvertAsPresenting); }
BENCHMARK(BM_PaletteConversionNoiseFrame);

void BM_TableConversionPlayFrame(benchmark::State& state) { Convert(state, PlayLikeFrame(), ConvertWithTables); }
BENCHMARK(BM_TableConversionPlayFrame);

void BM_TableConversionNoiseFrame(benchmark::State& state) { Convert(state, NoiseFrame(), ConvertWithTables); }
BENCHMARK(BM_TableConversionNoiseFrame);

void BM_CopyFrame32(benchmark::State& state)
{
    std::vector<uint32_t> in(640 * 480, 0x123456);
    std::vector<uint32_t> out(640 * 480);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFrame32);

}  // namespace
