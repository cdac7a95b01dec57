// WAV reading. Headers are read into zero-filled areas, so a file shorter than
// its headers is refused by the same checks as a malformed one, never by
// comparing bytes that were not read.
#include "sound/wave.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "platform/host.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t ChunkId(const char (&id)[5])
{
    return static_cast<uint32_t>(id[0]) | static_cast<uint32_t>(id[1]) << 8 | static_cast<uint32_t>(id[2]) << 16
           | static_cast<uint32_t>(id[3]) << 24;
}

constexpr uint32_t kRiff = ChunkId("RIFF");
constexpr uint32_t kWave = ChunkId("WAVE");
constexpr uint32_t kFmt = ChunkId("fmt ");
constexpr uint32_t kFact = ChunkId("fact");
constexpr uint32_t kData = ChunkId("data");
constexpr uint32_t kFormatFields = 16;  // tag through bits per sample
constexpr uint32_t kFormatArea = sizeof(PcmFormat);

uint32_t Word(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
           | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Half(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Copies `count` bytes at `offset`; what lies past the end reads as zero.
void CopyAt(const uint8_t* bytes, size_t size, uint64_t offset, uint8_t* out, size_t count)
{
    std::memset(out, 0, count);
    if (offset < size)
        std::memcpy(out, bytes + offset, std::min<uint64_t>(count, size - offset));
}

uint32_t WordAt(const uint8_t* bytes, size_t size, uint64_t offset)
{
    uint8_t word[4];
    CopyAt(bytes, size, offset, word, sizeof word);
    return Word(word);
}

void ReadZeroFilled(FILE* file, uint8_t* out, size_t count)
{
    std::memset(out, 0, count);
    size_t got = std::fread(out, 1, count, file);
    (void)got;  // a short read leaves zeros, which no check accepts
}

void SetFormat(WaveInfo* info, const uint8_t* fields)
{
    std::memcpy(&info->format, fields, kFormatFields);
    info->format.extraSize = 0;
}

}  // namespace

int WaveReport(FILE* file, const char* message, ...)
{
    char text[256];
    va_list args;
    va_start(args, message);
    std::vsnprintf(text, sizeof text, message, args);
    va_end(args);
    DebugOutput(text);
    if (file != nullptr)
        std::fclose(file);
    return 0;
}

int WaveFromBytes(const uint8_t* bytes, size_t size, WaveInfo* info)
{
    if (WordAt(bytes, size, 0) != kRiff)
        return WaveReport(nullptr, "RIFF Chunk Reading Error\n");
    if (WordAt(bytes, size, 8) != kWave)
        return WaveReport(nullptr, "WAVE Header Reading Error\n");
    if (WordAt(bytes, size, 12) != kFmt)
        return WaveReport(nullptr, "Format Chunk Reading Error\n");
    uint8_t fields[kFormatFields];
    CopyAt(bytes, size, 20, fields, sizeof fields);
    if (Half(fields) != 1)
        return WaveReport(nullptr, "Not a valid Wave Format\n");
    uint64_t next = 20 + static_cast<uint64_t>(WordAt(bytes, size, 16));
    if (WordAt(bytes, size, next) == kFact)
        next += 8 + static_cast<uint64_t>(WordAt(bytes, size, next + 4));
    if (WordAt(bytes, size, next) != kData)
        return WaveReport(nullptr, "Data Chunk Reading Error\n");
    uint32_t dataSize = WordAt(bytes, size, next + 4);
    if (next + 8 + dataSize > size)
        return WaveReport(nullptr, "Could not read Wave Data\n");
    SetFormat(info, fields);
    info->fromResource = 1;
    info->data = const_cast<uint8_t*>(bytes + next + 8);
    info->dataSize = dataSize;
    return 1;
}

int WaveFromResource(const char* name, WaveInfo* info)
{
    if (name == nullptr || info == nullptr)
        return 0;
    ResourceData resource;
    if (!LookupResource(name, ResourceType::Wave, &resource))
        return WaveReport(nullptr, "Resource Reading Error\n");
    if (resource.bytes == nullptr)
        return WaveReport(nullptr, "Lock Resource Failed\n");
    return WaveFromBytes(resource.bytes, resource.size, info);
}

int WaveReadHeader(const char* fileName, WaveInfo* info)
{
    FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr)
        return 0;
    std::memset(info, 0, sizeof *info);

    uint8_t riff[12];
    ReadZeroFilled(file, riff, sizeof riff);
    if (Word(riff) != kRiff)
        return WaveReport(file, "RIFF Chunk Reading Error\n");
    if (Word(riff + 8) != kWave)
        return WaveReport(file, "WAVE Header Reading Error\n");
    uint64_t offset = 12;

    // An over-long first chunk fills the format area and the rest is skipped.
    uint8_t chunk[8];
    uint8_t area[kFormatArea];
    ReadZeroFilled(file, chunk, sizeof chunk);
    uint32_t chunkSize = Word(chunk + 4);
    ReadZeroFilled(file, area, std::min(chunkSize, kFormatArea));
    if (Word(chunk) != kFmt)
        return WaveReport(file, "Format Chunk Reading Error\n");
    if (Half(area) != 1)
        return WaveReport(file, "Not a valid Wave Format\n");
    offset += 8 + static_cast<uint64_t>(chunkSize);

    uint8_t next[12];
    std::fseek(file, static_cast<long>(offset), SEEK_SET);
    ReadZeroFilled(file, next, sizeof next);
    const uint8_t* header = next;
    if (Word(next) == kFact) {
        // A "fact" chunk of any size is stepped over by its own size.
        offset += 8 + static_cast<uint64_t>(Word(next + 4));
        std::fseek(file, static_cast<long>(offset), SEEK_SET);
        ReadZeroFilled(file, next, 8);
    }
    if (Word(header) != kData || offset + 8 > UINT32_MAX)
        return WaveReport(file, "Data Chunk Reading Error\n");
    std::fclose(file);

    SetFormat(info, area);
    info->dataOffset = static_cast<uint32_t>(offset + 8);
    info->dataSize = Word(header + 4);
    info->fromResource = 0;
    return 1;
}

int WaveFromFile(const char* fileName, WaveInfo* info)
{
    if (!WaveReadHeader(fileName, info))
        return 0;
    FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr)
        return 0;
    // A size past the end of the file is refused before anything is allocated.
    std::fseek(file, 0, SEEK_END);
    long fileSize = std::ftell(file);
    if (fileSize < 0 || static_cast<uint64_t>(info->dataOffset) + info->dataSize > static_cast<uint64_t>(fileSize))
        return WaveReport(file, "Could not read Wave Data\n");
    auto* block = static_cast<uint8_t*>(AllocateSoundMemory(info->dataSize));
    if (block == nullptr)
        return WaveReport(file, "Get WaveMemory Failed\n");
    std::fseek(file, static_cast<long>(info->dataOffset), SEEK_SET);
    if (std::fread(block, 1, info->dataSize, file) < info->dataSize) {
        FreeSoundMemory(block);
        return WaveReport(file, "Could not read Wave Data\n");
    }
    std::fclose(file);
    info->fromResource = 0;
    info->data = block;
    return 1;
}

void WaveFree(WaveInfo* info)
{
    if (info->fromResource == 0 && info->data != nullptr) {
        FreeSoundMemory(info->data);
        info->data = nullptr;
    }
}
