/*
 * Drives WaveFromFile and WaveFromResource over hand-built inputs through the headless platform.
 * Each case checks the result, the layout left in WaveInfo, the sample bytes and the debugger
 * output. That output must be empty on success and hold exactly one report on failure. Injected
 * allocation faults check that size checks refuse a file before any memory is taken.
 */
#include "sound/wave.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "sound/wave_fixture.h"

namespace {

// Offset and size are expected even on failure: a file whose header reads cleanly keeps them, so
// "truncated data" expects 44 and 100, while a refused header leaves the zeroed WaveInfo.
struct FileCase {
    const char* name;
    Bytes bytes;
    int result;
    uint32_t dataOffset;
    uint32_t dataSize;
    const char* report;  // nullptr: nothing reported
};

const Bytes kSamples = Ramp(100, 1);

// The fact chunk starts at 36 and takes 8 + factSize bytes, so samples start at 52 + factSize: 4
// gives 56, 8 gives 60.
Bytes WithFact(uint32_t factSize)
{
    return Riff({Chunk("fmt ", FormatBody(1, 22050, 8)), Chunk("fact", Bytes(factSize, 7)), Chunk("data", kSamples)});
}

Bytes Truncated(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Byte 4 is the low byte of the RIFF size, which the reader never reads, and the JUNK bytes lie
// past the 100 samples, so neither changes the result.
Bytes WrongRiffSizeAndTrailer()
{
    Bytes bytes = PcmWave(1, 22050, 8, kSamples);
    bytes[4] = 0xEE;
    bytes.insert(bytes.end(), {'J', 'U', 'N', 'K', 9, 9, 9});
    return bytes;
}

const Bytes kPlain = PcmWave(1, 22050, 8, kSamples);

// Worked cases: cut at 20, the format fields read as zeros, so tag 0 is refused. Cut at 38, the
// data id reads "da" plus zeros. At 94 bytes, 44 + 100 = 144 exceeds the file. A format size of 16
// + 24 = 40 puts the data header at 60 and samples at 68.
std::vector<FileCase> FileCases()
{
    return {
        {"plain", kPlain, 1, 44, 100, nullptr},
        {"fact", WithFact(4), 1, 56, 100, nullptr},
        {"fact of eight bytes", WithFact(8), 1, 60, 100, nullptr},
        {"list first",
         Riff({Chunk("LIST", Bytes(16, 'x')), Chunk("fmt ", FormatBody(1, 22050, 8)), Chunk("data", kSamples)}), 0, 0,
         0, "Format Chunk Reading Error\n"},
        {"long list first", Riff({Chunk("LIST", Bytes(300, 'x')), Chunk("data", kSamples)}), 0, 0, 0,
         "Format Chunk Reading Error\n"},
        {"list between",
         Riff({Chunk("fmt ", FormatBody(1, 22050, 8)), Chunk("LIST", Bytes(16, 'x')), Chunk("data", kSamples)}), 0, 0,
         0, "Data Chunk Reading Error\n"},
        {"float", Riff({Chunk("fmt ", FormatBody(1, 22050, 32, 3)), Chunk("data", kSamples)}), 0, 0, 0,
         "Not a valid Wave Format\n"},
        {"not riff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0, 0, 0, "RIFF Chunk Reading Error\n"},
        {"not wave", Truncated(kPlain, 8), 0, 0, 0, "WAVE Header Reading Error\n"},
        {"ends in format", Truncated(kPlain, 20), 0, 0, 0, "Not a valid Wave Format\n"},
        {"ends in data header", Truncated(kPlain, 38), 0, 0, 0, "Data Chunk Reading Error\n"},
        {"truncated data", Truncated(kPlain, 94), 0, 44, 100, "Could not read Wave Data\n"},
        {"riff size and trailer ignored", WrongRiffSizeAndTrailer(), 1, 44, 100, nullptr},
        {"over-long format chunk", Riff({Chunk("fmt ", FormatBody(1, 22050, 8, 1, 24)), Chunk("data", kSamples)}), 1,
         68, 100, nullptr},
        {"empty data", PcmWave(1, 22050, 8, {}), 1, 44, 0, nullptr},
    };
}

// Clears debug output and any pending sound fault before each test, since a failure injected by
// one test may still be pending when it ends.
class WaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessReset();
        HeadlessResetSoundFaults();
    }
};

TEST_F(WaveTest, FilesGiveTheirLayoutOrExactlyOneReport)
{
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        // Reset per case, so the one-report check sees only this case's output.
        HeadlessReset();
        std::string path = WriteTempFile("wave_case.wav", c.bytes);
        WaveInfo info = {};
        EXPECT_EQ(WaveFromFile(path.c_str(), &info), c.result);
        if (c.report == nullptr) {
            EXPECT_TRUE(HeadlessDebugOutput().empty());
        } else {
            ASSERT_EQ(HeadlessDebugOutput().size(), 1u);
            EXPECT_EQ(HeadlessDebugOutput()[0], c.report);
        }
        EXPECT_EQ(info.dataOffset, c.dataOffset);
        EXPECT_EQ(info.dataSize, c.dataSize);
        if (c.result == 1) {
            EXPECT_EQ(info.format.formatTag, 1);
            EXPECT_EQ(info.format.samplesPerSecond, 22050u);
            EXPECT_EQ(info.format.extraSize, 0);
            EXPECT_EQ(info.fromResource, 0);
            ASSERT_NE(info.data, nullptr);
            // The expected bytes are taken from the input at the expected offset, so a wrong
            // dataOffset fails here even when dataSize is right.
            EXPECT_EQ(Bytes(info.data, info.data + info.dataSize),
                      Bytes(c.bytes.begin() + c.dataOffset, c.bytes.begin() + c.dataOffset + c.dataSize));
        } else {
            EXPECT_EQ(info.data, nullptr);
        }
        // After a failure data is null and this does nothing; after a file read the block is freed
        // and data set to null, which the next line checks for both.
        WaveFree(&info);
        EXPECT_EQ(info.data, nullptr);
    }
}

TEST_F(WaveTest, MissingFileIsRefusedSilently)
{
    WaveInfo info = {};
    EXPECT_EQ(WaveFromFile("no/such/file.wav", &info), 0);
    EXPECT_EQ(WaveReadHeader("no/such/file.wav", &info), 0);
    EXPECT_TRUE(HeadlessDebugOutput().empty());
}

TEST_F(WaveTest, NoMemoryForTheSamplesIsReported)
{
    std::string path = WriteTempFile("wave_memory.wav", kPlain);
    // Header and size checks pass for kPlain, so the allocation is the first step to fail and
    // gives the memory report.
    HeadlessFailSoundStep(SoundStep::Allocate, kSoundOutOfMemory, 1);
    WaveInfo info = {};
    EXPECT_EQ(WaveFromFile(path.c_str(), &info), 0);
    ASSERT_EQ(HeadlessDebugOutput().size(), 1u);
    EXPECT_EQ(HeadlessDebugOutput()[0], "Get WaveMemory Failed\n");
}

TEST_F(WaveTest, DeclaredSizesAreCheckedBeforeAnythingIsAllocated)
{
    struct SizeCase {
        const char* name;
        uint32_t declared;
        uint64_t fileSize;  // sparse beyond the header
        const char* report;
    } cases[] = {
        {"more than a sound buffer holds", kMaxSoundBufferBytes + 1, 44ull + kMaxSoundBufferBytes + 1,
         "Get WaveMemory Failed\n"},
        {"more than the file holds", 0xFFFFFFFFu, 44 + 100, "Could not read Wave Data\n"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        Bytes header = PcmWave(1, 22050, 8, {});
        // Bytes 40 to 43 of the 44-byte header are the data chunk size, overwritten little-endian
        // with the declared value.
        header[40] = static_cast<uint8_t>(c.declared);
        header[41] = static_cast<uint8_t>(c.declared >> 8);
        header[42] = static_cast<uint8_t>(c.declared >> 16);
        header[43] = static_cast<uint8_t>(c.declared >> 24);
        std::string path = WriteTempFile("wave_size.wav", header);
        // The file grows with zeros: the first case holds every declared byte, so only the buffer
        // limit refuses it, while 44 + 0xFFFFFFFF exceeds the 144-byte file in the second.
        std::filesystem::resize_file(path, c.fileSize);
        // A pending allocation failure still pending afterwards: nothing was allocated.
        HeadlessFailSoundStep(SoundStep::Allocate, kSoundOutOfMemory, 1);
        WaveInfo info = {};
        EXPECT_EQ(WaveFromFile(path.c_str(), &info), 0);
        EXPECT_EQ(info.data, nullptr);
        ASSERT_EQ(HeadlessDebugOutput().size(), 1u);
        EXPECT_EQ(HeadlessDebugOutput()[0], c.report);
        // The injected failure is still pending, so this allocation returns null.
        EXPECT_EQ(AllocateSoundMemory(1), nullptr);
        std::filesystem::remove(path);
    }
}

TEST_F(WaveTest, ResourcesAreParsedInPlace)
{
    struct ResourceCase {
        const char* name;
        Bytes bytes;
        int result;
        const char* report;
    } cases[] = {
        {"plain", kPlain, 1, nullptr},
        {"fact", WithFact(4), 1, nullptr},
        {"list between",
         Riff({Chunk("fmt ", FormatBody(1, 22050, 8)), Chunk("LIST", Bytes(4, 'x')), Chunk("data", kSamples)}), 0,
         "Data Chunk Reading Error\n"},
        {"float", Riff({Chunk("fmt ", FormatBody(1, 22050, 32, 3)), Chunk("data", kSamples)}), 0,
         "Not a valid Wave Format\n"},
        {"truncated data", Truncated(kPlain, 94), 0, "Could not read Wave Data\n"},
        {"header only", Truncated(kPlain, 10), 0, "WAVE Header Reading Error\n"},
    };
    // "header only" keeps 10 bytes, so the word at 8 is two real bytes plus zero fill and is not
    // "WAVE".
    for (const ResourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        HeadlessSetResource("SOUND", ResourceType::Wave, c.bytes);
        WaveInfo info = {};
        EXPECT_EQ(WaveFromResource("SOUND", &info), c.result);
        if (c.report == nullptr) {
            EXPECT_TRUE(HeadlessDebugOutput().empty());
            EXPECT_EQ(info.fromResource, 1);
            EXPECT_EQ(info.dataSize, 100u);
            ASSERT_NE(info.data, nullptr);
            EXPECT_EQ(Bytes(info.data, info.data + info.dataSize), kSamples);
            WaveFree(&info);
            EXPECT_NE(info.data, nullptr);  // resource data is not ours to free
        } else {
            ASSERT_EQ(HeadlessDebugOutput().size(), 1u);
            EXPECT_EQ(HeadlessDebugOutput()[0], c.report);
        }
    }
}

TEST_F(WaveTest, MissingResourceIsReported)
{
    WaveInfo info = {};
    EXPECT_EQ(WaveFromResource("NOSUCHSOUND", &info), 0);
    ASSERT_EQ(HeadlessDebugOutput().size(), 1u);
    EXPECT_EQ(HeadlessDebugOutput()[0], "Resource Reading Error\n");
    // A null name returns 0 before any lookup, so no second report is added.
    EXPECT_EQ(WaveFromResource(nullptr, &info), 0);
    EXPECT_EQ(HeadlessDebugOutput().size(), 1u);
}

}  // namespace
