#pragma once
// Inside the sound device: the buffer record and the mixing loop, apart from the
// calls that manage buffers.
#include <cstdint>
#include <vector>

#include "platform/sound_device.h"

constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;

struct SoundBuffer {
    bool primary = false;
    uint32_t flags = 0;
    PcmFormat format = {};
    std::vector<uint8_t> data;
    bool playing = false;
    bool looping = false;
    uint64_t position = 0;  // frames, 32.32 fixed point
    int32_t volume = 0;     // hundredths of a decibel
    int32_t pan = 0;
    uint32_t frequency = 0;
    uint32_t references = 1;
};

// Attenuation in hundredths of a decibel as a 16.16 gain: 0 gives 65536, -600
// about half, -10000 nothing.
int32_t GainFromAttenuation(int32_t hundredthsDb);

// Mixes the playing buffers into `bytes` bytes of the primary buffer's format,
// advancing their positions; a buffer that is not looped stops at its end.
// The caller holds the mixer lock.
void MixBuffers(const std::vector<SoundBuffer*>& buffers, const SoundBuffer& primary, uint8_t* out, uint32_t bytes);
