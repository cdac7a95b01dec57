// Sample slots: each holds one whole sample in its own sound buffer. Every call
// on an invalid index or an empty slot does nothing and returns 0 or its default.
#include <climits>
#include <cstring>

#include "platform/resources.h"
#include "sound/sonara.h"
#include "sound/sonara_state.h"

namespace {

// Every public slot call goes through this check, so an index at or past slotCount, or a slot
// whose buffer is nullptr, yields nullptr and the caller returns its default without touching the
// slot.
SoundSlot* LoadedSlot(uint32_t slot)
{
    if (slot >= sonara.slotCount || sonara.slots[slot].buffer == nullptr)
        return nullptr;
    return &sonara.slots[slot];
}

// A buffer value of a loaded slot, or `fallback` for an invalid or empty one.
template <typename Value>
Value SlotValue(uint32_t slot, Value fallback, int32_t (*get)(SoundBuffer*, Value*))
{
    // The getter's status is not checked; the value stays at `fallback` when the slot is missing
    // or the getter leaves it unwritten.
    Value value = fallback;
    if (SoundSlot* target = LoadedSlot(slot))
        get(target->buffer, &value);
    return value;
}

// Passes a value on to a loaded slot's buffer; 0 when the slot was not there.
template <typename Value>
int SetSlotValue(uint32_t slot, Value value, int32_t (*set)(SoundBuffer*, Value))
{
    SoundSlot* target = LoadedSlot(slot);
    if (target != nullptr)
        set(target->buffer, value);
    // The result reports only that the slot was loaded. Whatever `set` returns is dropped, so a
    // value the buffer refuses still gives 1.
    return target != nullptr;
}

// Bytes per millisecond of the slot's sample.
double BytesPerMs(const SoundSlot& slot)
{
    // Example: 16-bit stereo at 44100 Hz has a block align of 4, so 4 × 44100 × 0.001 = 176.4
    // bytes per millisecond.
    return slot.info.format.blockAlign * slot.info.format.samplesPerSecond * 0.001;
}

SoundBuffer* CreateSampleBuffer(const WaveInfo& info)
{
    SoundBufferDesc desc = {sizeof(SoundBufferDesc), SampleBufferFlags(), info.dataSize, 0, &info.format};
    SoundBuffer* buffer = nullptr;
    if (CreateSoundBuffer(sonara.device, &desc, &buffer) < 0)
        return nullptr;
    RestoreBuffer(buffer);
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    // The whole sample is locked from offset 0. The lock may hand it back as two regions, so the
    // data is copied in order, with the second part starting firstBytes into the sample.
    LockBuffer(buffer, 0, info.dataSize, &first, &firstBytes, &second, &secondBytes, 0);
    if (first != nullptr)
        std::memcpy(first, info.data, firstBytes);
    if (second != nullptr)
        std::memcpy(second, info.data + firstBytes, secondBytes);
    UnlockBuffer(buffer, first, firstBytes, second, secondBytes);
    return buffer;
}

}  // namespace

int SonaraLoadSample(uint32_t slot, const char* name)
{
    // An occupied slot is refused rather than replaced, so a caller must release a sample before
    // loading another into the same slot.
    if (slot >= sonara.slotCount || sonara.slots[slot].buffer != nullptr)
        return 0;
    WaveInfo info = {};
    ResourceData resource;
    // A wave resource of the given name is preferred over a file of that name.
    bool fromResource = LookupResource(name, ResourceType::Wave, &resource) != 0;
    int parsed = fromResource ? WaveFromResource(name, &info) : WaveFromFile(name, &info);
    if (!parsed)
        return 0;
    SoundSlot& target = sonara.slots[slot];
    // A sample with no data gets no buffer, so the load fails below.
    if (info.dataSize > 0)
        target.buffer = CreateSampleBuffer(info);
    if (target.buffer != nullptr) {
        target.info = info;
        target.info.data = nullptr;  // the sample lives in the buffer now
    }
    WaveFree(&info);
    if (target.buffer == nullptr) {
        FreeSoundMemory(target.fileName);
        target.fileName = nullptr;
        return 0;
    }
    if (fromResource)
        return 1;
    target.fileName = static_cast<char*>(AllocateSoundMemory(std::strlen(name) + 1));
    if (target.fileName == nullptr) {
        // The name copy could not be made, so the whole load is undone and the slot is empty
        // again.
        SonaraReleaseSample(slot);
        return 0;
    }
    std::strcpy(target.fileName, name);
    return 1;
}

void SonaraReleaseSample(uint32_t slot)
{
    SoundSlot* target = LoadedSlot(slot);
    if (target == nullptr)
        return;
    SonaraStopRewind(slot);
    FreeSoundMemory(target->fileName);
    ReleaseBuffer(target->buffer);
    *target = SoundSlot{};
}

void SonaraReleaseAllSamples()
{
    if (sonara.slots == nullptr)
        return;
    for (uint32_t slot = 0; slot < sonara.slotCount; ++slot)
        SonaraReleaseSample(slot);
}

int SonaraPlay(uint32_t slot, int loop)
{
    SoundSlot* target = LoadedSlot(slot);
    if (target == nullptr)
        return 0;
    // Play starts at the buffer's current position, so playing after SonaraStop resumes, while
    // playing after SonaraStopRewind restarts from 0.
    return PlayBuffer(target->buffer, 0, 0, loop ? kPlayLooping : 0) >= 0;
}

int SonaraStop(uint32_t slot)
{
    SoundSlot* target = LoadedSlot(slot);
    return target != nullptr && StopBuffer(target->buffer) >= 0;
}

int SonaraStopRewind(uint32_t slot)
{
    SoundSlot* target = LoadedSlot(slot);
    if (target == nullptr)
        return 0;
    // The stop's own result is not checked; success is that of the rewind.
    StopBuffer(target->buffer);
    return SetBufferPosition(target->buffer, 0) >= 0;
}

int SonaraSetVolume(uint32_t slot, int32_t volume) { return SetSlotValue<int32_t>(slot, volume, SetBufferVolume); }

// 1 marks a missing slot because it lies outside the -10000..0 volume range.
int32_t SonaraGetVolume(uint32_t slot) { return SlotValue<int32_t>(slot, 1, GetBufferVolume); }

int SonaraSetPan(uint32_t slot, int32_t pan) { return SetSlotValue<int32_t>(slot, pan, SetBufferPan); }

int32_t SonaraGetPan(uint32_t slot) { return SlotValue<int32_t>(slot, INT32_MIN, GetBufferPan); }

int SonaraSetFrequency(uint32_t slot, uint32_t frequency)
{
    return SetSlotValue<uint32_t>(slot, frequency, SetBufferFrequency);
}

uint32_t SonaraGetFrequency(uint32_t slot) { return SlotValue<uint32_t>(slot, 0, GetBufferFrequency); }

uint32_t SonaraGetPositionMs(uint32_t slot)
{
    SoundSlot* target = LoadedSlot(slot);
    uint32_t position = 0;
    if (target == nullptr || GetBufferPosition(target->buffer, &position, nullptr) < 0)
        return 0;
    // Byte offset divided by bytes per millisecond, truncated: 2205 bytes at 22050 Hz 8-bit mono
    // (22.05 bytes/ms) read as 100 ms, and 1102 bytes at 11025 Hz read as 99, not 100.
    return static_cast<uint32_t>(position / BytesPerMs(*target));
}

int SonaraSetPositionMs(uint32_t slot, uint32_t ms)
{
    SoundSlot* target = LoadedSlot(slot);
    if (target == nullptr)
        return 0;
    double position = BytesPerMs(*target) * ms;
    // A millisecond count whose byte offset would not fit in 32 bits is refused before the cast.
    if (position >= 4294967296.0)
        return 0;
    return SetBufferPosition(target->buffer, static_cast<uint32_t>(position)) >= 0;
}

uint32_t SonaraGetLengthMs(uint32_t slot)
{
    SoundSlot* target = LoadedSlot(slot);
    if (target == nullptr)
        return 0;
    // Example: 1000 bytes at 22.05 bytes per millisecond is 45.35, reported as 45.
    return static_cast<uint32_t>(target->info.dataSize / BytesPerMs(*target));
}
