// Presenting a frame converts 640 x 480 indices through the palette; compare it
// with plainly copying a 32-bit frame of the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/display_device.h"

namespace {

Surface MakeFrame()
{
    Surface frame;
    frame.width = 640;
    frame.height = 480;
    frame.pitch = 640;
    frame.pixels.resize(640 * 480);
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = static_cast<uint8_t>(i * 7 + i / 640);
    return frame;
}

void BM_PaletteConversion(benchmark::State& state)
{
    const Surface frame = MakeFrame();
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = 0x010101u * i;
    std::vector<uint32_t> out(640 * 480);
    for (auto _ : state) {
        ConvertToXrgb(frame, palette, out.data(), 640);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaletteConversion);

void BM_CopyXrgbFrame(benchmark::State& state)
{
    std::vector<uint32_t> in(640 * 480, 0x123456);
    std::vector<uint32_t> out(640 * 480);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyXrgbFrame);

}  // namespace
