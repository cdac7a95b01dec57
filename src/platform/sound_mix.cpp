// The mixing loop: every playing buffer is resampled to the output rate with
// linear interpolation, scaled by its volume and pan and by the primary volume,
// and summed with saturation.
#include "platform/sound_mix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct Gains {
    int32_t left;  // 16.16
    int32_t right;
};

// One frame of a buffer as 16-bit left and right values.
struct Frame {
    int32_t left;
    int32_t right;
};

template <int Bits, int Channels>
Frame ReadFrame(const uint8_t* data, uint32_t index)
{
    const uint8_t* p = data + index * (Bits / 8) * Channels;
    auto sample = [](const uint8_t* s) -> int32_t {
        if constexpr (Bits == 8)
            return (static_cast<int32_t>(s[0]) - 128) * 256;
        else
            return static_cast<int16_t>(static_cast<uint16_t>(s[0] | (s[1] << 8)));
    };
    if constexpr (Channels == 1) {
        int32_t v = sample(p);
        return {v, v};
    } else {
        return {sample(p), sample(p + Bits / 8)};
    }
}

// A full-scale step times a 16-bit fraction needs more than 32 bits.
int32_t Interpolate(int32_t a, int32_t b, int32_t fraction)
{
    return a + static_cast<int32_t>(static_cast<int64_t>(b - a) * fraction >> 16);
}

Gains BufferGains(const SoundBuffer& buffer, int32_t master, bool stereoOut)
{
    int64_t volume = GainFromAttenuation(buffer.volume);
    volume = volume * master >> 16;
    if (!stereoOut)
        return {static_cast<int32_t>(volume), static_cast<int32_t>(volume)};
    // A pan to one side attenuates the other side.
    int64_t left = buffer.pan > 0 ? GainFromAttenuation(-buffer.pan) : 65536;
    int64_t right = buffer.pan < 0 ? GainFromAttenuation(buffer.pan) : 65536;
    return {static_cast<int32_t>(volume * left >> 16), static_cast<int32_t>(volume * right >> 16)};
}

template <int Bits, int Channels>
void MixOne(SoundBuffer& buffer, const Gains& gains, uint32_t outRate, int outChannels, int32_t* sum,
            uint32_t outFrames)
{
    uint32_t frames = static_cast<uint32_t>(buffer.data.size()) / ((Bits / 8) * Channels);
    if (frames == 0) {
        buffer.playing = false;
        return;
    }
    const uint8_t* data = buffer.data.data();
    uint64_t step = (static_cast<uint64_t>(buffer.frequency) << 32) / outRate;
    uint64_t end = static_cast<uint64_t>(frames) << 32;
    uint64_t position = buffer.position;
    for (uint32_t i = 0; i < outFrames; ++i) {
        if (position >= end) {
            if (!buffer.looping) {
                buffer.playing = false;
                position = 0;
                break;
            }
            position %= end;
        }
        uint32_t index = static_cast<uint32_t>(position >> 32);
        int32_t fraction = static_cast<int32_t>((position >> 16) & 0xFFFF);
        uint32_t next = index + 1 < frames ? index + 1 : (buffer.looping ? 0 : index);
        Frame a = ReadFrame<Bits, Channels>(data, index);
        Frame b = ReadFrame<Bits, Channels>(data, next);
        int32_t left = Interpolate(a.left, b.left, fraction);
        int32_t right = Interpolate(a.right, b.right, fraction);
        if (outChannels == 1) {
            sum[i] += static_cast<int32_t>(static_cast<int64_t>((left + right) / 2) * gains.left >> 16);
        } else {
            sum[2 * i] += static_cast<int32_t>(static_cast<int64_t>(left) * gains.left >> 16);
            sum[2 * i + 1] += static_cast<int32_t>(static_cast<int64_t>(right) * gains.right >> 16);
        }
        position += step;
    }
    buffer.position = position;
}

using MixFunction = void (*)(SoundBuffer&, const Gains&, uint32_t, int, int32_t*, uint32_t);

MixFunction MixerFor(const PcmFormat& format)
{
    bool stereo = format.channels == 2;
    if (format.bitsPerSample == 8)
        return stereo ? MixOne<8, 2> : MixOne<8, 1>;
    return stereo ? MixOne<16, 2> : MixOne<16, 1>;
}

}  // namespace

int32_t GainFromAttenuation(int32_t hundredthsDb)
{
    if (hundredthsDb <= -10000)
        return 0;
    if (hundredthsDb >= 0)
        return 65536;
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, hundredthsDb / 2000.0)));
}

void MixBuffers(const std::vector<SoundBuffer*>& buffers, const SoundBuffer& primary, uint8_t* out, uint32_t bytes)
{
    const PcmFormat& format = primary.format;
    int channels = format.channels;
    uint32_t frames = bytes / format.blockAlign;
    thread_local std::vector<int32_t> sum;
    sum.assign(static_cast<size_t>(frames) * channels, 0);

    int32_t master = GainFromAttenuation(primary.volume);
    for (SoundBuffer* buffer : buffers) {
        if (!buffer->playing)
            continue;
        Gains gains = BufferGains(*buffer, master, channels == 2);
        MixerFor(buffer->format)(*buffer, gains, format.samplesPerSecond, channels, sum.data(), frames);
    }

    uint32_t samples = frames * channels;
    if (format.bitsPerSample == 8) {
        for (uint32_t i = 0; i < samples; ++i)
            out[i] = static_cast<uint8_t>((std::clamp(sum[i], -32768, 32767) >> 8) + 128);
    } else {
        for (uint32_t i = 0; i < samples; ++i) {
            auto v = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(sum[i], -32768, 32767)));
            out[2 * i] = static_cast<uint8_t>(v & 0xFF);
            out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
    }
    uint32_t used = samples * (format.bitsPerSample / 8);
    std::memset(out + used, format.bitsPerSample == 8 ? 128 : 0, bytes - used);
}
