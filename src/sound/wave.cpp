// WAV reading: resources and files go through one layout reader. Headers are
// read into zero-filled areas, so data shorter than its headers is refused by
// the same checks as malformed data, never by comparing bytes that were not read.
#include "sound/wave.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "platform/file_roots.h"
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

uint32_t Word(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
           | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Half(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Where the bytes come from: a resource in memory or an open file. Whatever
// lies past the end reads as zero.
struct Source {
    const uint8_t* bytes;
    size_t size;
    FILE* file;
};

void ReadAt(const Source& source, uint64_t offset, uint8_t* out, size_t count)
{
    std::memset(out, 0, count);
    if (source.file != nullptr) {
        if (std::fseek(source.file, static_cast<long>(offset), SEEK_SET) == 0) {
            size_t got = std::fread(out, 1, count, source.file);
            (void)got;  // a short read leaves zeros, which no check accepts
        }
    } else if (offset < source.size) {
        std::memcpy(out, source.bytes + offset, std::min<uint64_t>(count, source.size - offset));
    }
}

uint32_t WordAt(const Source& source, uint64_t offset)
{
    uint8_t word[4];
    ReadAt(source, offset, word, sizeof word);
    return Word(word);
}

struct Layout {
    uint8_t fields[kFormatFields];  // tag through bits per sample
    uint64_t dataStart;
    uint32_t dataSize;
};

// Finds the format and the data chunk; nullptr, or the report for what is wrong.
const char* ReadLayout(const Source& source, Layout* layout)
{
    if (WordAt(source, 0) != kRiff)
        return "RIFF Chunk Reading Error\n";
    if (WordAt(source, 8) != kWave)
        return "WAVE Header Reading Error\n";
    if (WordAt(source, 12) != kFmt)
        return "Format Chunk Reading Error\n";
    // Only the chunk's own bytes are format fields; a short chunk leaves zeros.
    uint32_t formatSize = WordAt(source, 16);
    std::memset(layout->fields, 0, sizeof layout->fields);
    ReadAt(source, 20, layout->fields, std::min(formatSize, kFormatFields));
    if (Half(layout->fields) != 1)
        return "Not a valid Wave Format\n";
    uint64_t next = 20 + static_cast<uint64_t>(formatSize);
    // A "fact" chunk of any size is stepped over by its own size.
    if (WordAt(source, next) == kFact)
        next += 8 + static_cast<uint64_t>(WordAt(source, next + 4));
    if (WordAt(source, next) != kData || next + 8 > UINT32_MAX)
        return "Data Chunk Reading Error\n";
    layout->dataStart = next + 8;
    layout->dataSize = WordAt(source, next + 4);
    return nullptr;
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
    Layout layout;
    if (const char* problem = ReadLayout({bytes, size, nullptr}, &layout))
        return WaveReport(nullptr, "%s", problem);
    if (layout.dataStart + layout.dataSize > size)
        return WaveReport(nullptr, "Could not read Wave Data\n");
    SetFormat(info, layout.fields);
    info->fromResource = 1;
    info->data = const_cast<uint8_t*>(bytes + layout.dataStart);
    info->dataSize = layout.dataSize;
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
    FILE* file = std::fopen(DataFilePath(fileName).c_str(), "rb");
    if (file == nullptr)
        return 0;
    std::memset(info, 0, sizeof *info);
    Layout layout;
    if (const char* problem = ReadLayout({nullptr, 0, file}, &layout))
        return WaveReport(file, "%s", problem);
    std::fclose(file);
    SetFormat(info, layout.fields);
    info->dataOffset = static_cast<uint32_t>(layout.dataStart);
    info->dataSize = layout.dataSize;
    info->fromResource = 0;
    return 1;
}

int WaveFromFile(const char* fileName, WaveInfo* info)
{
    if (!WaveReadHeader(fileName, info))
        return 0;
    FILE* file = std::fopen(DataFilePath(fileName).c_str(), "rb");
    if (file == nullptr)
        return 0;
    // The declared size is checked before anything is allocated or read: data
    // past the end of the file cannot be read, and more than a sound buffer
    // holds would only be read to be refused.
    std::fseek(file, 0, SEEK_END);
    long fileSize = std::ftell(file);
    if (fileSize < 0 || static_cast<uint64_t>(info->dataOffset) + info->dataSize > static_cast<uint64_t>(fileSize))
        return WaveReport(file, "Could not read Wave Data\n");
    if (info->dataSize > kMaxSoundBufferBytes)
        return WaveReport(file, "Get WaveMemory Failed\n");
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
