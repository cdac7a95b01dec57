// The software mixer behind the sound device. One lock guards every buffer: the
// game thread changes buffers while the backend's audio thread mixes them.
#include "platform/sound_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/journal_hooks.h"
#include "platform/sound_mix.h"

namespace {

constexpr int32_t kNotInitialized = static_cast<int32_t>(0x889000AA);
constexpr int32_t kAlreadyInitialized = static_cast<int32_t>(0x88780082);
constexpr int32_t kNoDriver = static_cast<int32_t>(0x88780078);
constexpr int32_t kInvalidCall = static_cast<int32_t>(0x88780032);
constexpr int32_t kControlUnavailable = static_cast<int32_t>(0x8878001E);
constexpr uint32_t kMinBufferBytes = 4;
// Reported by EnumerateSoundDevices and accepted by InitializeSoundDevice.
constexpr SoundGuid kMixerGuid = {
    {0x54, 0x41, 0x4c, 0x55, 0x53, 0x2d, 0x4d, 0x49, 0x58, 0x45, 0x52, 0x2d, 0x30, 0x30, 0x30, 0x31}};

// Held by the game thread's calls and by MixSoundOutput on the audio thread; MixSoundOutput walks
// secondaryBuffers and reads primaryBuffer only under this lock.
std::mutex mixerLock;
std::vector<SoundBuffer*> secondaryBuffers;
SoundBuffer* primaryBuffer = nullptr;

bool IsZeroGuid(const SoundGuid* guid)
{
    static constexpr SoundGuid kZero = {};
    return std::memcmp(guid, &kZero, sizeof kZero) == 0;
}

// Runs `change` under the mixer's lock when the buffer was made with `flag`.
template <typename Change>
int32_t UnderControl(SoundBuffer* buffer, uint32_t flag, Change change)
{
    // The flag check needs no lock, because the buffer's flags are only written when it is
    // created.
    if ((buffer->flags & flag) == 0)
        return kControlUnavailable;
    std::lock_guard<std::mutex> hold(mixerLock);
    change();
    return kSoundOk;
}

}  // namespace

struct SoundDevice {
    bool initialized = false;
    uint32_t references = 1;
};

int IsPlayablePcm(const PcmFormat* f)
{
    // 16-bit stereo must have a block align of 4 and 8-bit mono a block align of 1, so a playable
    // format never has a block align of 0.
    return f != nullptr && f->formatTag == 1 && (f->channels == 1 || f->channels == 2)
           && (f->bitsPerSample == 8 || f->bitsPerSample == 16) && f->blockAlign == f->channels * f->bitsPerSample / 8
           && f->samplesPerSecond >= kMinFrequency && f->samplesPerSecond <= kMaxFrequency;
}

int32_t EnumerateSoundDevices(SoundDeviceCallback callback, void* context)
{
    if (callback == nullptr)
        return kSoundInvalidArg;
    if (int32_t result = SoundStepResult(SoundStep::Enumerate))
        return result;
    // The primary driver is offered first with a null guid; if the callback returns 0 the mixer is
    // never offered.
    if (!callback(nullptr, "Primary Sound Driver", "", context))
        return kSoundOk;
    callback(&kMixerGuid, "Software Mixer", "talus", context);
    return kSoundOk;
}

int32_t CreateSoundDevice(SoundDevice** out)
{
    if (out == nullptr)
        return kSoundInvalidArg;
    *out = new SoundDevice;
    return kSoundOk;
}

int32_t InitializeSoundDevice(SoundDevice* device, const SoundGuid* guid)
{
    if (device->initialized)
        return kAlreadyInitialized;
    // A null guid or the mixer's guid is accepted, as is any guid IsZeroGuid matches; any other
    // returns kNoDriver.
    if (guid != nullptr && !IsZeroGuid(guid) && std::memcmp(guid, &kMixerGuid, sizeof kMixerGuid) != 0)
        return kNoDriver;
    // The journal hook can fail this step before the device is marked initialised, so a failed
    // call can be repeated.
    if (int32_t result = SoundStepResult(SoundStep::Initialize))
        return result;
    device->initialized = true;
    return kSoundOk;
}

int32_t SetSoundCooperativeLevel(SoundDevice* device, void*, uint32_t level)
{
    if (!device->initialized)
        return kNotInitialized;
    // The window argument is ignored; only levels 1 to 3 pass.
    if (level < 1 || level > 3)
        return kSoundInvalidArg;
    return SoundStepResult(SoundStep::CooperativeLevel);
}

int32_t CreateSoundBuffer(SoundDevice* device, const SoundBufferDesc* desc, SoundBuffer** out)
{
    if (desc == nullptr || out == nullptr || desc->size != sizeof(SoundBufferDesc))
        return kSoundInvalidArg;
    if (!device->initialized)
        return kNotInitialized;
    bool primary = (desc->flags & kBufferPrimary) != 0;
    // A primary buffer takes its format later through SetBufferFormat, so it must come with no
    // size and no format.
    if (primary && (desc->bufferBytes != 0 || desc->format != nullptr))
        return kSoundInvalidArg;
    if (!primary
        && (!IsPlayablePcm(desc->format) || desc->bufferBytes < kMinBufferBytes
            || desc->bufferBytes > kMaxSoundBufferBytes))
        return kSoundInvalidArg;
    SoundStep step = primary ? SoundStep::CreatePrimaryBuffer : SoundStep::CreateBuffer;
    if (int32_t result = SoundStepResult(step))
        return result;

    auto* buffer = new SoundBuffer;
    buffer->primary = primary;
    buffer->flags = desc->flags;
    if (!primary) {
        buffer->format = *desc->format;
        buffer->format.extraSize = 0;
        buffer->frequency = buffer->format.samplesPerSecond;
        // Filled with silence: 128 is the midpoint of unsigned 8-bit samples, 0 that of signed
        // 16-bit ones.
        buffer->data.assign(desc->bufferBytes, buffer->format.bitsPerSample == 8 ? 128 : 0);
    }
    // The buffer is fully built before it is published under the lock, so the audio thread never
    // sees it half made. A later primary buffer replaces the one MixSoundOutput mixes into.
    std::lock_guard<std::mutex> hold(mixerLock);
    if (primary)
        primaryBuffer = buffer;
    else
        secondaryBuffers.push_back(buffer);
    *out = buffer;
    return kSoundOk;
}

uint32_t ReleaseSoundDevice(SoundDevice* device)
{
    uint32_t left = --device->references;
    if (left == 0)
        delete device;
    return left;
}

int32_t SetBufferFormat(SoundBuffer* buffer, const PcmFormat* format)
{
    if (!buffer->primary)
        return kInvalidCall;
    if (!IsPlayablePcm(format))
        return kSoundInvalidArg;
    if (int32_t result = SoundStepResult(SoundStep::SetPrimaryFormat))
        return result;
    {
        std::lock_guard<std::mutex> hold(mixerLock);
        buffer->format = *format;
        // Derived rather than trusted from the caller: 22050 Hz with a block align of 4 gives
        // 88200.
        buffer->format.averageBytesPerSecond = format->samplesPerSecond * format->blockAlign;
        buffer->format.extraSize = 0;
    }
    // Outside the lock: opening the output may wait for the audio thread.
    return AudioOutputStarts(buffer->format) ? kSoundOk : kSoundFail;
}

int32_t GetBufferFormat(SoundBuffer* buffer, PcmFormat* out, uint32_t size, uint32_t* written)
{
    // With no record to fill, the call only reports through written the 18 bytes a caller must
    // provide.
    if (out == nullptr) {
        if (written == nullptr)
            return kSoundInvalidArg;
        *written = sizeof(PcmFormat);
        return kSoundOk;
    }
    if (size < sizeof(PcmFormat))
        return kSoundInvalidArg;
    std::lock_guard<std::mutex> hold(mixerLock);
    *out = buffer->format;
    if (written != nullptr)
        *written = sizeof(PcmFormat);
    return kSoundOk;
}

int32_t RestoreBuffer(SoundBuffer*)
{
    return kSoundOk;  // memory buffers are never lost
}

int32_t LockBuffer(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                   void** region2, uint32_t* bytes2, uint32_t)
{
    uint32_t size = static_cast<uint32_t>(buffer->data.size());
    // Since bytes may not exceed the buffer's size, a wrapped second region never reaches back
    // past the offset.
    if (buffer->primary || region1 == nullptr || bytes1 == nullptr || offset >= size || bytes == 0 || bytes > size)
        return kSoundInvalidArg;
    // A 1000-byte buffer locked at 900 for 300 bytes gives 100 bytes at 900 and 200 at the start;
    // without a second region to return them in, such a span is rejected.
    uint32_t first = std::min(bytes, size - offset);
    *region1 = buffer->data.data() + offset;
    *bytes1 = first;
    if (region2 != nullptr && bytes2 != nullptr) {
        *region2 = first < bytes ? buffer->data.data() : nullptr;
        *bytes2 = bytes - first;
    } else if (first < bytes) {
        return kSoundInvalidArg;
    }
    return kSoundOk;
}

int32_t UnlockBuffer(SoundBuffer*, void*, uint32_t, void*, uint32_t)
{
    return kSoundOk;  // the regions are the buffer itself
}

int32_t PlayBuffer(SoundBuffer* buffer, uint32_t, uint32_t, uint32_t flags)
{
    std::lock_guard<std::mutex> hold(mixerLock);
    // Playing does not move the position, so a stopped buffer resumes where it stopped.
    buffer->playing = true;
    buffer->looping = (flags & kPlayLooping) != 0;
    return kSoundOk;
}

int32_t StopBuffer(SoundBuffer* buffer)
{
    std::lock_guard<std::mutex> hold(mixerLock);
    buffer->playing = false;
    return kSoundOk;
}

int32_t SetBufferPosition(SoundBuffer* buffer, uint32_t position)
{
    if (buffer->primary || position >= buffer->data.size())
        return kSoundInvalidArg;
    std::lock_guard<std::mutex> hold(mixerLock);
    // The position is a whole frame in the upper 32 bits: with a block align of 4, byte 1001
    // becomes frame 250, and GetBufferPosition reports it back as byte 1000.
    buffer->position = static_cast<uint64_t>(position / buffer->format.blockAlign) << 32;
    return kSoundOk;
}

int32_t GetBufferPosition(SoundBuffer* buffer, uint32_t* play, uint32_t* write)
{
    if (buffer->primary)
        return kInvalidCall;
    std::lock_guard<std::mutex> hold(mixerLock);
    // The play and write cursors report the same byte.
    uint32_t bytes = static_cast<uint32_t>(buffer->position >> 32) * buffer->format.blockAlign;
    if (play != nullptr)
        *play = bytes;
    if (write != nullptr)
        *write = bytes;
    return kSoundOk;
}

int32_t SetBufferVolume(SoundBuffer* buffer, int32_t volume)
{
    if (volume < kVolumeMin || volume > 0)
        return kSoundInvalidArg;
    return UnderControl(buffer, kBufferCtrlVolume, [&] { buffer->volume = volume; });
}

int32_t GetBufferVolume(SoundBuffer* buffer, int32_t* volume)
{
    if (volume == nullptr)
        return kSoundInvalidArg;
    return UnderControl(buffer, kBufferCtrlVolume, [&] { *volume = buffer->volume; });
}

int32_t SetBufferPan(SoundBuffer* buffer, int32_t pan)
{
    if (pan < kPanLeft || pan > kPanRight)
        return kSoundInvalidArg;
    return UnderControl(buffer, kBufferCtrlPan, [&] { buffer->pan = pan; });
}

int32_t GetBufferPan(SoundBuffer* buffer, int32_t* pan)
{
    if (pan == nullptr)
        return kSoundInvalidArg;
    return UnderControl(buffer, kBufferCtrlPan, [&] { *pan = buffer->pan; });
}

int32_t SetBufferFrequency(SoundBuffer* buffer, uint32_t frequency)
{
    // Besides the range check, 0 is accepted.
    if (frequency != 0 && (frequency < kMinFrequency || frequency > kMaxFrequency))
        return kSoundInvalidArg;
    // 0 goes back to the rate of the buffer's own format.
    return UnderControl(buffer, kBufferCtrlFrequency,
                        [&] { buffer->frequency = frequency == 0 ? buffer->format.samplesPerSecond : frequency; });
}

int32_t GetBufferFrequency(SoundBuffer* buffer, uint32_t* frequency)
{
    if (frequency == nullptr)
        return kSoundInvalidArg;
    return UnderControl(buffer, kBufferCtrlFrequency, [&] { *frequency = buffer->frequency; });
}

uint32_t ReleaseBuffer(SoundBuffer* buffer)
{
    std::lock_guard<std::mutex> hold(mixerLock);
    // Counted down under the lock, so the buffer leaves secondaryBuffers before it is deleted, and
    // a mix in progress never touches freed memory.
    uint32_t left = --buffer->references;
    if (left > 0)
        return left;
    if (buffer == primaryBuffer)
        primaryBuffer = nullptr;
    // For a primary buffer this finds nothing to remove.
    std::erase(secondaryBuffers, buffer);
    delete buffer;
    return 0;
}

int MixSoundOutput(uint8_t* out, uint32_t bytes)
{
    std::lock_guard<std::mutex> hold(mixerLock);
    // Returning 0 leaves out untouched, so the backend plays its own silence.
    if (primaryBuffer == nullptr || primaryBuffer->format.blockAlign == 0)
        return 0;
    MixBuffers(secondaryBuffers, *primaryBuffer, out, bytes);
    return 1;
}

void* AllocateSoundMemory(size_t bytes)
{
    if (SoundStepResult(SoundStep::Allocate) != 0)
        return nullptr;
    // A request for 0 bytes is made into 1 so that a zero-byte success is not mistaken for a
    // failure, since malloc(0) may return nullptr.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void FreeSoundMemory(void* block) { std::free(block); }
