// Any bytes as a WAV file and as a "WAVE" resource: the reader stays inside
// them, reports at most one problem, accepts only data it can describe, and
// reads a file exactly as it reads the same bytes in memory.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless/headless.h"
#include "sound/wave.h"

namespace {

// The one report of the last call, or "" when there was none.
std::string OnlyReport()
{
    const std::vector<std::string>& output = HeadlessDebugOutput();
    Require(output.size() <= 1);
    return output.empty() ? "" : output[0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;  // an empty resource counts as missing
    HeadlessReset();
    // An exact-size copy, so a read past its end is caught.
    HeadlessSetResource("FUZZ", ResourceType::Wave, std::vector<uint8_t>(data, data + size));
    ResourceData resource;
    Require(LookupResource("FUZZ", ResourceType::Wave, &resource) == 1);
    WaveInfo inMemory = {};
    int fromResource = WaveFromResource("FUZZ", &inMemory);
    std::string resourceReport = OnlyReport();
    if (fromResource) {
        Require(inMemory.format.formatTag == 1 && inMemory.fromResource == 1);
        Require(inMemory.data >= resource.bytes && inMemory.dataSize <= resource.bytes + resource.size - inMemory.data);
    }

    HeadlessReset();
    const char* file = AsMemoryFile(data, size);
    WaveInfo header = {};
    int headerRead = WaveReadHeader(file, &header);
    std::string headerReport = OnlyReport();
    HeadlessReset();
    WaveInfo info = {};
    int fromFile = WaveFromFile(file, &info);
    Require(OnlyReport() == resourceReport && fromFile == fromResource);
    if (headerRead)
        Require(headerReport.empty());
    else
        Require(headerReport == resourceReport);
    if (fromFile) {
        Require(header.dataOffset == info.dataOffset && header.dataSize == info.dataSize);
        Require(std::memcmp(&info.format, &inMemory.format, sizeof info.format) == 0);
        Require(info.dataSize == inMemory.dataSize);
        Require(inMemory.data - resource.bytes == info.dataOffset);
        Require(std::memcmp(info.data, data + info.dataOffset, info.dataSize) == 0);
        WaveFree(&info);
        Require(info.data == nullptr);
    }
    return 0;
}
