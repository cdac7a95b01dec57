#pragma once
// The sound device: a software mixer with a primary buffer that sets the output
// format and secondary buffers that play PCM data in their own formats. Calls
// return result codes in the old COM style: 0 is success, negative is failure.
#include <cstddef>
#include <cstdint>

constexpr int32_t kSoundOk = 0;
constexpr int32_t kSoundFalse = 1;
constexpr int32_t kSoundFail = static_cast<int32_t>(0x80004005);
constexpr int32_t kSoundInvalidArg = static_cast<int32_t>(0x80070057);
constexpr int32_t kSoundOutOfMemory = static_cast<int32_t>(0x8007000E);

struct SoundGuid {
    uint8_t bytes[16];
};

#pragma pack(push, 1)
struct PcmFormat {       // the 18-byte format record
    uint16_t formatTag;  // 1 = PCM
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};
#pragma pack(pop)
static_assert(sizeof(PcmFormat) == 18);

constexpr uint32_t kBufferPrimary = 0x1;
constexpr uint32_t kBufferCtrlFrequency = 0x20;
constexpr uint32_t kBufferCtrlPan = 0x40;
constexpr uint32_t kBufferCtrlVolume = 0x80;
constexpr uint32_t kBufferLocSoftware = 0x8;
constexpr uint32_t kBufferGetCurrentPosition2 = 0x10000;
constexpr uint32_t kBufferGlobalFocus = 0x8000;
constexpr uint32_t kPlayLooping = 0x1;
constexpr uint32_t kCooperativePriority = 2;
constexpr uint32_t kMaxSoundBufferBytes = 0x0FFFFFFF;  // the largest secondary buffer
constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;

struct SoundBufferDesc {
    uint32_t size;  // sizeof(SoundBufferDesc)
    uint32_t flags;
    uint32_t bufferBytes;  // 0 for the primary buffer
    uint32_t reserved;
    const PcmFormat* format;  // nullptr for the primary buffer
};

struct SoundDevice;
struct SoundBuffer;

// 1 for the PCM formats a buffer can have: 8 or 16 bits, mono or stereo, a
// block align that fits them, and a rate the mixer can step through.
int IsPlayablePcm(const PcmFormat* format);

// Enumeration: the callback gets nullptr as the guid of the primary driver and
// returns 0 to stop.
using SoundDeviceCallback = int (*)(const SoundGuid* guid, const char* description, const char* module, void* context);
int32_t EnumerateSoundDevices(SoundDeviceCallback callback, void* context);

int32_t CreateSoundDevice(SoundDevice** out);
int32_t InitializeSoundDevice(SoundDevice* device, const SoundGuid* guid);
int32_t SetSoundCooperativeLevel(SoundDevice* device, void* window, uint32_t level);
int32_t CreateSoundBuffer(SoundDevice* device, const SoundBufferDesc* desc, SoundBuffer** out);
uint32_t ReleaseSoundDevice(SoundDevice* device);

int32_t SetBufferFormat(SoundBuffer* buffer, const PcmFormat* format);
int32_t GetBufferFormat(SoundBuffer* buffer, PcmFormat* out, uint32_t size, uint32_t* written);
int32_t RestoreBuffer(SoundBuffer* buffer);
// Two regions when the locked span wraps past the end of the buffer.
int32_t LockBuffer(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                   void** region2, uint32_t* bytes2, uint32_t flags);
int32_t UnlockBuffer(SoundBuffer* buffer, void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);
int32_t PlayBuffer(SoundBuffer* buffer, uint32_t reserved, uint32_t priority, uint32_t flags);
int32_t StopBuffer(SoundBuffer* buffer);
int32_t SetBufferPosition(SoundBuffer* buffer, uint32_t position);
int32_t GetBufferPosition(SoundBuffer* buffer, uint32_t* play, uint32_t* write);
int32_t SetBufferVolume(SoundBuffer* buffer, int32_t volume);
int32_t GetBufferVolume(SoundBuffer* buffer, int32_t* volume);
int32_t SetBufferPan(SoundBuffer* buffer, int32_t pan);
int32_t GetBufferPan(SoundBuffer* buffer, int32_t* pan);
int32_t SetBufferFrequency(SoundBuffer* buffer, uint32_t frequency);
int32_t GetBufferFrequency(SoundBuffer* buffer, uint32_t* frequency);
uint32_t ReleaseBuffer(SoundBuffer* buffer);

// Called by the audio backend, from any thread: mixes every playing buffer into
// `bytes` bytes of the primary format. Without a primary format it leaves `out`
// as it is (the backend's silence) and returns 0.
int MixSoundOutput(uint8_t* out, uint32_t bytes);

// Heap memory for the sound library; the headless backend can make it fail.
void* AllocateSoundMemory(size_t bytes);
void FreeSoundMemory(void* block);
