// The streaming player: a long WAV file played through a small looped buffer,
// refilled half by half from a periodic timer. The refill runs on the timer's
// thread, so it and the stream calls take one lock.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/file_roots.h"
#include "sound/sonara.h"
#include "sound/sonara_state.h"

namespace {

constexpr uint32_t kMinStreamMs = 50;
constexpr uint32_t kRefillMs = 10;

struct Stream {
    FILE* file;
    SoundBuffer* buffer;  // nullptr: no stream open
    WaveInfo info;
    uint32_t bufferSize;
    int halfFilled;
    int loop;
    int endReached;
    uint64_t endOffset;
    uint32_t timerEvent;
};

std::mutex streamLock;
Stream stream = {};

uint8_t SilenceByte() { return static_cast<uint8_t>((stream.info.format.bitsPerSample % 16) * 16); }

void KillRefillTimer()
{
    if (stream.timerEvent != 0) {
        TableFunction<TimeKillEventFunction>(winmmTable, kTimeKillEvent)(stream.timerEvent);
        stream.timerEvent = 0;
    }
}

// Fills one locked region from the file; 0 when a stream that does not loop has
// run out, the rest of the region then being silence.
int FillRegion(uint8_t* region, uint32_t bytes)
{
    long position = std::ftell(stream.file);
    uint64_t left = position >= 0 && static_cast<uint64_t>(position) < stream.endOffset
                        ? stream.endOffset - static_cast<uint64_t>(position)
                        : 0;
    size_t got = std::fread(region, 1, std::min<uint64_t>(bytes, left), stream.file);
    if (got == bytes)
        return 1;
    std::fseek(stream.file, stream.info.dataOffset, SEEK_SET);
    if (!stream.loop) {
        std::memset(region + got, SilenceByte(), bytes - got);
        return 0;
    }
    size_t more = std::fread(region + got, 1, bytes - got, stream.file);
    std::memset(region + got + more, SilenceByte(), bytes - got - more);
    return 1;
}

void Refill()
{
    RestoreBuffer(stream.buffer);
    uint32_t position = 0;
    GetBufferPosition(stream.buffer, &position, nullptr);
    // With an odd size the second half takes the odd byte, so no byte goes stale.
    uint32_t half = stream.bufferSize / 2;
    uint32_t offset;
    uint32_t length;
    if (position < half && stream.halfFilled == 0) {
        offset = half;
        length = stream.bufferSize - half;
        stream.halfFilled = 1;
    } else if (position >= half && stream.halfFilled == 1) {
        offset = 0;
        length = half;
        stream.halfFilled = 0;
    } else {
        return;
    }
    void* regions[2] = {};
    uint32_t sizes[2] = {};
    if (LockBuffer(stream.buffer, offset, length, &regions[0], &sizes[0], &regions[1], &sizes[1], 0) < 0)
        return;
    if (stream.endReached) {
        // The last data is in the buffer: play it out once and stop there.
        for (int i = 0; i < 2; ++i) {
            if (regions[i] != nullptr)
                std::memset(regions[i], SilenceByte(), sizes[i]);
        }
        UnlockBuffer(stream.buffer, regions[0], sizes[0], regions[1], sizes[1]);
        PlayBuffer(stream.buffer, 0, 0, 0);
        stream.endReached = 0;
        KillRefillTimer();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (regions[i] != nullptr && !FillRegion(static_cast<uint8_t*>(regions[i]), sizes[i])) {
            stream.endReached = 1;
            break;
        }
    }
    UnlockBuffer(stream.buffer, regions[0], sizes[0], regions[1], sizes[1]);
}

void RefillOnTimer(uint32_t timerId, uint32_t, uintptr_t, uintptr_t, uintptr_t)
{
    std::lock_guard<std::mutex> hold(streamLock);
    // A refill that was already waiting when the stream stopped finds nothing to do.
    if (stream.buffer != nullptr && stream.timerEvent == timerId)
        Refill();
}

// The buffer size for `bufferMs` of a file's format, or 0 when the header
// describes nothing a sound buffer can hold.
uint32_t StreamBufferSize(const WaveInfo& info, uint32_t bufferMs)
{
    if (!IsPlayablePcm(&info.format))
        return 0;
    double bytes = info.format.samplesPerSecond * info.format.blockAlign * 0.001 * bufferMs;
    return bytes <= kMaxSoundBufferBytes ? static_cast<uint32_t>(bytes) : 0;
}

// 1 when the data the header declares lies inside the file.
int DataWithinFile(FILE* file, const WaveInfo& info)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    long size = std::ftell(file);
    return size >= 0 && static_cast<uint64_t>(info.dataOffset) + info.dataSize <= static_cast<uint64_t>(size);
}

void StopLocked(bool rewind)
{
    StopBuffer(stream.buffer);
    KillRefillTimer();
    if (rewind)
        std::fseek(stream.file, stream.info.dataOffset, SEEK_SET);
}

}  // namespace

int SonaraOpenStream(const char* fileName, uint32_t bufferMs)
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (stream.buffer != nullptr || sonara.device == nullptr || bufferMs < kMinStreamMs)
        return 0;
    // Nothing the header says is used before it is known to be playable.
    WaveInfo info = {};
    if (!WaveReadHeader(fileName, &info))
        return 0;
    uint32_t bufferSize = StreamBufferSize(info, bufferMs);
    if (bufferSize == 0 || info.dataSize < 2ull * bufferSize)
        return 0;
    FILE* file = std::fopen(DataFilePath(fileName).c_str(), "rb");
    if (file == nullptr)
        return 0;
    SoundBufferDesc desc = {sizeof(SoundBufferDesc), SampleBufferFlags(), bufferSize, 0, &info.format};
    SoundBuffer* buffer = nullptr;
    if (!DataWithinFile(file, info) || CreateSoundBuffer(sonara.device, &desc, &buffer) < 0) {
        std::fclose(file);
        return 0;
    }
    std::fseek(file, info.dataOffset, SEEK_SET);
    stream = Stream{};
    stream.file = file;
    stream.buffer = buffer;
    stream.info = info;
    stream.bufferSize = bufferSize;
    stream.endOffset = static_cast<uint64_t>(info.dataOffset) + info.dataSize;
    return 1;
}

int SonaraPlayStream(int loop)
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (stream.buffer == nullptr)
        return 0;
    stream.loop = loop;
    if (stream.timerEvent != 0)
        return 1;
    uint32_t position = 0;
    GetBufferPosition(stream.buffer, &position, nullptr);
    if (position == 0) {
        // Prime the first half as if the play position had just left it.
        stream.halfFilled = 1;
        SetBufferPosition(stream.buffer, stream.bufferSize / 2);
        Refill();
        SetBufferPosition(stream.buffer, 0);
    }
    stream.timerEvent = TableFunction<TimeSetEventFunction>(winmmTable, kTimeSetEvent)(
        kRefillMs, sonara.timerPeriod, RefillOnTimer, 0, kTimerPeriodic);
    PlayBuffer(stream.buffer, 0, 0, kPlayLooping);
    return 1;
}

int SonaraPauseStream()
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (stream.buffer == nullptr)
        return 0;
    StopLocked(false);
    return 1;
}

int SonaraStopStream()
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (stream.buffer == nullptr)
        return 0;
    StopLocked(true);
    return 1;
}

int SonaraCloseStream()
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (stream.buffer == nullptr)
        return 0;
    StopLocked(true);
    ReleaseBuffer(stream.buffer);
    std::fclose(stream.file);
    stream = Stream{};
    return 1;
}
