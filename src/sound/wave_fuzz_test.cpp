// Seeded mutations of valid WAV data through both readers: whatever the bytes,
// the readers must stay inside them and accept only what they can describe.
#include <random>

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "sound/wave.h"
#include "sound/wave_fixture.h"

namespace {

std::vector<Bytes> Seeds()
{
    Bytes samples = Ramp(64, 3);
    return {
        PcmWave(1, 22050, 8, samples),
        PcmWave(2, 44100, 16, samples),
        Riff({Chunk("fmt ", FormatBody(1, 22050, 8, 1, 2)), Chunk("fact", Bytes(4, 1)), Chunk("data", samples)}),
    };
}

Bytes Mutate(Bytes bytes, std::mt19937& random)
{
    int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        size_t at = bytes.empty() ? 0 : random() % bytes.size();
        switch (random() % 5) {
        case 0:  // one byte
            if (!bytes.empty())
                bytes[at] = static_cast<uint8_t>(random());
            break;
        case 1:  // a size field somewhere: small, huge or near the end
            if (at + 4 <= bytes.size()) {
                uint32_t values[] = {0u, 1u, 3u, 17u, 0x7FFFFFFFu, 0xFFFFFFFFu, static_cast<uint32_t>(random())};
                uint32_t v = values[random() % 7];
                for (int i = 0; i < 4; ++i)
                    bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
            }
            break;
        case 2:  // cut short
            bytes.resize(at);
            break;
        case 3:  // trailing bytes
            bytes.insert(bytes.end(), random() % 40, static_cast<uint8_t>(random()));
            break;
        default:  // a chunk identifier where another one was
            if (at + 4 <= bytes.size()) {
                const char* ids[] = {"fmt ", "fact", "data", "LIST", "RIFF"};
                const char* id = ids[random() % 5];
                std::copy(id, id + 4, bytes.begin() + static_cast<long>(at));
            }
            break;
        }
    }
    return bytes;
}

TEST(WaveFuzz, MutatedDataIsReadSafely)
{
    HeadlessResetSoundFaults();
    std::mt19937 random(20261212);
    std::vector<Bytes> seeds = Seeds();
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        HeadlessReset();
        // An exact-size heap copy, so a read past the end is caught by the sanitizer.
        Bytes bytes = Mutate(seeds[round % seeds.size()], random);
        auto* exact = new uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)];
        std::copy(bytes.begin(), bytes.end(), exact);

        WaveInfo memory = {};
        if (WaveFromBytes(exact, bytes.size(), &memory)) {
            ASSERT_EQ(memory.format.formatTag, 1);
            ASSERT_GE(memory.data, exact);
            ASSERT_LE(memory.data + memory.dataSize, exact + bytes.size());
            ++accepted;
        }
        delete[] exact;
        ASSERT_LE(HeadlessDebugOutput().size(), 1u);

        if (round % 3 != 0)
            continue;  // files are slower: every third input goes through one
        HeadlessReset();
        const std::string path = WriteTempFile("wave_fuzz.wav", bytes);
        WaveInfo file = {};
        if (WaveFromFile(path.c_str(), &file)) {
            ASSERT_EQ(file.format.formatTag, 1);
            ASSERT_LE(static_cast<uint64_t>(file.dataOffset) + file.dataSize, bytes.size());
            ASSERT_TRUE(std::equal(file.data, file.data + file.dataSize, bytes.begin() + file.dataOffset));
            WaveFree(&file);
        }
        ASSERT_LE(HeadlessDebugOutput().size(), 1u);
    }
    // The mutations must leave some inputs readable, or the accepting paths go untested.
    EXPECT_GT(accepted, 100);
}

}  // namespace
