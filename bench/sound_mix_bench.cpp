// Mixing 32 playing buffers of mixed formats and rates into the game's 22050 Hz
// 8-bit mono output. The "load" counter is mixing time over the audio's own
// duration: the share of one core the mixer takes (aim: 0.005 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/headless/headless_sound.h"
#include "platform/sound_device.h"

namespace {

constexpr uint32_t kOutputRate = 22050;
constexpr uint32_t kChunk = 512;  // bytes per pull, as the SDL callback asks

// Block align is channels * bits / 8 and the byte rate is rate * align: 2 channels of 16 bits at
// 44100 Hz give align 4 and 176400 bytes per second.
PcmFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return PcmFormat{1, channels, rate, rate * align, align, bits, 0};
}

void MixThirtyTwoBuffers(benchmark::State& state)
{
    HeadlessResetSoundFaults();
    SoundDevice* device = nullptr;
    CreateSoundDevice(&device);
    InitializeSoundDevice(device, nullptr);
    // The primary buffer takes the 22050 Hz 8-bit mono output format, one byte per sample, which
    // is why the load below divides bytes by kOutputRate.
    SoundBufferDesc primaryDesc = {sizeof(SoundBufferDesc), kBufferPrimary | kBufferCtrlVolume, 0, 0, nullptr};
    SoundBuffer* primary = nullptr;
    CreateSoundBuffer(device, &primaryDesc, &primary);
    PcmFormat output = Pcm(1, kOutputRate, 8);
    SetBufferFormat(primary, &output);
    SetBufferVolume(primary, -669);

    // Buffer i takes format i % 4, eight buffers of each; three of the four differ from the output
    // in rate, sample width or channels.
    const PcmFormat formats[] = {Pcm(1, 22050, 8), Pcm(1, 11025, 8), Pcm(2, 44100, 16), Pcm(1, 32000, 16)};
    std::vector<SoundBuffer*> buffers;
    for (int i = 0; i < 32; ++i) {
        const PcmFormat& format = formats[i % 4];
        // Each buffer holds averageBytesPerSecond bytes, one second of its own audio: 176400 bytes
        // for the 44100 Hz stereo format.
        SoundBufferDesc desc = {sizeof(SoundBufferDesc), kBufferCtrlVolume | kBufferCtrlPan | kBufferCtrlFrequency,
                                format.averageBytesPerSecond, 0, &format};
        SoundBuffer* buffer = nullptr;
        CreateSoundBuffer(device, &desc, &buffer);
        void* region = nullptr;
        uint32_t bytes = 0;
        // The whole buffer is locked and filled with a pattern offset by i, so no two buffers hold
        // the same samples; the fill is bounded by the byte count the lock returns.
        LockBuffer(buffer, 0, desc.bufferBytes, &region, &bytes, nullptr, nullptr, 0);
        for (uint32_t b = 0; b < bytes; ++b)
            static_cast<uint8_t*>(region)[b] = static_cast<uint8_t>(b * 7 + i);
        // Volumes step from 0 down to -3100, and the pans cycle -1000, 0, 1000 as i % 3 - 1 runs
        // -1, 0, 1.
        SetBufferVolume(buffer, -100 * i);
        SetBufferPan(buffer, (i % 3 - 1) * 1000);
        // Looping keeps all 32 buffers playing however many iterations the benchmark runs.
        PlayBuffer(buffer, 0, 0, kPlayLooping);
        buffers.push_back(buffer);
    }

    std::vector<uint8_t> out(kChunk);
    double mixSeconds = 0;
    uint64_t bytesMixed = 0;
    for (auto _ : state) {
        // Only the mix call is timed here, apart from the benchmark's own timing, to build the
        // load ratio.
        auto start = std::chrono::steady_clock::now();
        MixSoundOutput(out.data(), kChunk);
        mixSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytesMixed += kChunk;
        benchmark::DoNotOptimize(out.data());
    }
    // Each pull of 512 bytes is 512 / 22050, about 23.2 ms of audio, so a load of 0.005 means
    // about 116 microseconds of mixing per pull.
    double audioSeconds = static_cast<double>(bytesMixed) / kOutputRate;
    state.counters["load"] = mixSeconds / audioSeconds;

    // The secondary buffers are released before the primary buffer and the device they were
    // created from.
    for (SoundBuffer* buffer : buffers)
        ReleaseBuffer(buffer);
    ReleaseBuffer(primary);
    ReleaseSoundDevice(device);
}
BENCHMARK(MixThirtyTwoBuffers);

}  // namespace
