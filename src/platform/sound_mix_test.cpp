/*
 * Drives the mixer through the device calls on the headless backend. Each test opens a device
 * whose primary buffer sets the output format, adds source buffers filled through lock and unlock,
 * plays them, and reads the mixed bytes back with HeadlessPullAudio. Expected values are worked by
 * hand from the mixer's gain, pan, step and interpolation rules, so a change to those rules shows
 * up here as exact numbers. The fixture releases the sources, then the primary, then the device
 * after each test. The last tests cover two-region locks, output with and without a primary, and
 * reading the primary's format back.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_sound.h"
#include "platform/sound_device.h"

namespace {

constexpr uint32_t kAllControls = kBufferCtrlVolume | kBufferCtrlPan | kBufferCtrlFrequency;

// Block alignment is the frame size in bytes, so stereo 16-bit gives 4 and the byte rate is rate
// times 4.
PcmFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return PcmFormat{1, channels, rate, rate * align, align, bits, 0};
}

// Splits each sample into little-endian bytes, the order the mixer reads them in.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

std::vector<int16_t> Samples16(const std::vector<uint8_t>& bytes)
{
    // Rebuilds little-endian samples; a trailing odd byte is dropped.
    std::vector<int16_t> out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return out;
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessResetSoundFaults(); }
    // Releases in the reverse order of creation: the sources, then the primary, then the device.
    void TearDown() override
    {
        for (SoundBuffer* b : buffers)
            ReleaseBuffer(b);
        if (primary != nullptr)
            ReleaseBuffer(primary);
        if (device != nullptr)
            ReleaseSoundDevice(device);
    }

    // The primary is created with only the volume control, which lets the tests set the primary
    // volume.
    void Open(const PcmFormat& output)
    {
        ASSERT_EQ(CreateSoundDevice(&device), kSoundOk);
        ASSERT_EQ(InitializeSoundDevice(device, nullptr), kSoundOk);
        SoundBufferDesc desc = {sizeof(SoundBufferDesc), kBufferPrimary | kBufferCtrlVolume, 0, 0, nullptr};
        ASSERT_EQ(CreateSoundBuffer(device, &desc, &primary), kSoundOk);
        ASSERT_EQ(SetBufferFormat(primary, &output), kSoundOk);
    }

    SoundBuffer* Add(const PcmFormat& format, const std::vector<uint8_t>& data)
    {
        // Each source gets the volume, pan and frequency controls so the tests can call all three
        // setters on it.
        SoundBufferDesc desc = {sizeof(SoundBufferDesc), kAllControls, static_cast<uint32_t>(data.size()), 0, &format};
        SoundBuffer* buffer = nullptr;
        EXPECT_EQ(CreateSoundBuffer(device, &desc, &buffer), kSoundOk);
        void* region = nullptr;
        uint32_t bytes = 0;
        EXPECT_EQ(
            LockBuffer(buffer, 0, bytes = static_cast<uint32_t>(data.size()), &region, &bytes, nullptr, nullptr, 0),
            kSoundOk);
        std::copy(data.begin(), data.end(), static_cast<uint8_t*>(region));
        UnlockBuffer(buffer, region, bytes, nullptr, 0);
        buffers.push_back(buffer);
        return buffer;
    }

    // The output is 16-bit here, so each sample is two bytes.
    std::vector<int16_t> Pull16(uint32_t samples) { return Samples16(HeadlessPullAudio(samples * 2)); }

    SoundDevice* device = nullptr;
    SoundBuffer* primary = nullptr;
    std::vector<SoundBuffer*> buffers;
};

TEST_F(MixerTest, VolumeInHundredthsOfADecibelGivesItsGain)
{
    Open(Pcm(1, 22050, 16));
    SoundBuffer* buffer = Add(Pcm(1, 22050, 16), Pcm16(std::vector<int16_t>(64, 20000)));
    PlayBuffer(buffer, 0, 0, kPlayLooping);
    for (int32_t volume : {0, -100, -600, -2000, -6000, -9999, -10000}) {
        SCOPED_TRACE(volume);
        ASSERT_EQ(SetBufferVolume(buffer, volume), kSoundOk);
        // At -600 this expects 20000 times 10^-0.3, about 10024; at -10000 it expects silence.
        double expected = volume <= -10000 ? 0 : 20000 * std::pow(10.0, volume / 2000.0);
        EXPECT_NEAR(Pull16(1)[0], expected, 1.0);
    }
    EXPECT_EQ(SetBufferVolume(buffer, 1), kSoundInvalidArg);
    EXPECT_EQ(SetBufferVolume(buffer, -10001), kSoundInvalidArg);
    SetBufferVolume(buffer, -600);
    SetBufferVolume(primary, -600);  // the primary volume multiplies
    // Both gains are about half, so the expected sample is about 20000 / 4, near 5024.
    EXPECT_NEAR(Pull16(1)[0], 20000 * std::pow(10.0, -0.6), 1.0);
}

TEST_F(MixerTest, PanAttenuatesTheOtherSide)
{
    Open(Pcm(2, 22050, 16));
    // A mono source into stereo output puts the same sample on both sides before the pan scales
    // them.
    SoundBuffer* buffer = Add(Pcm(1, 22050, 16), Pcm16(std::vector<int16_t>(64, 16000)));
    PlayBuffer(buffer, 0, 0, kPlayLooping);
    struct Case {
        int32_t pan;
        double left, right;
    } cases[] = {
        {0, 16000, 16000},   {-10000, 16000, 0}, {10000, 0, 16000}, {-600, 16000, 16000 * std::pow(10.0, -0.3)},
        {2000, 1600, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        ASSERT_EQ(SetBufferPan(buffer, c.pan), kSoundOk);
        std::vector<int16_t> frame = Pull16(2);
        EXPECT_NEAR(frame[0], c.left, 1.0);
        EXPECT_NEAR(frame[1], c.right, 1.0);
    }
    EXPECT_EQ(SetBufferPan(buffer, 10001), kSoundInvalidArg);
}

TEST_F(MixerTest, FrequencySetsTheStepThroughTheSamples)
{
    Open(Pcm(1, 22050, 16));
    // The samples rise by 400 per frame, so the step size can be read straight off the output.
    SoundBuffer* buffer = Add(Pcm(1, 22050, 16), Pcm16({0, 400, 800, 1200, 1600, 2000, 2400, 2800}));
    struct Case {
        uint32_t frequency;
        std::vector<int16_t> expected;
    } cases[] = {
        {22050, {0, 400, 800, 1200}},
        {44100, {0, 800, 1600, 2400}},
        {11025, {0, 200, 400, 600}},
        {0, {0, 400, 800, 1200}},  // back to the buffer's own rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        ASSERT_EQ(SetBufferFrequency(buffer, c.frequency), kSoundOk);
        // Each case rewinds and plays without looping, so it starts from frame 0.
        SetBufferPosition(buffer, 0);
        PlayBuffer(buffer, 0, 0, 0);
        EXPECT_EQ(Pull16(4), c.expected);
        StopBuffer(buffer);
    }
    uint32_t frequency = 0;
    GetBufferFrequency(buffer, &frequency);
    EXPECT_EQ(frequency, 22050u);
    EXPECT_EQ(SetBufferFrequency(buffer, 99), kSoundInvalidArg);
}

TEST_F(MixerTest, EightAndSixteenBitSourcesAtOtherRatesMixToTheOutput)
{
    Open(Pcm(1, 22050, 16));
    // 8-bit mono at half the rate: every other output sample lies halfway.
    SoundBuffer* low = Add(Pcm(1, 11025, 8), {138, 148, 168, 128});
    // 16-bit stereo at twice the rate: every other frame, left and right averaged.
    SoundBuffer* high = Add(Pcm(2, 44100, 16), Pcm16({1000, 3000, 5, 5, 2000, 4000, 5, 5, -100, 100, 0, 0}));
    PlayBuffer(low, 0, 0, 0);
    PlayBuffer(high, 0, 0, 0);
    // The 8-bit bytes 138, 148, 168 and 128 read as 2560, 5120, 10240 and 0. Interpolating between
    // them gives 3840, 7680 and 5120. The stereo source adds the average of every other frame
    // (2000, 3000, 0) and then reaches its end. Output 7 lies at frame 3.5 of the 8-bit source;
    // with no looping, frame 3 interpolates with itself and stays 0.
    std::vector<int16_t> expected = {2560 + 2000, 3840 + 3000, 5120 + 0, 7680, 10240, 5120, 0, 0};
    EXPECT_EQ(Pull16(8), expected);
}

TEST_F(MixerTest, EightBitOutputTakesTheHighByte)
{
    Open(Pcm(1, 22050, 8));
    SoundBuffer* buffer = Add(Pcm(1, 22050, 16), Pcm16({256, -256, 32767, -32768}));
    PlayBuffer(buffer, 0, 0, 0);
    // The high bytes of 256 and -256 give 1 and -1, re-centred to 129 and 127. The full-scale
    // values give 255 and 0. The buffer then stops, and the last two frames are silence.
    EXPECT_EQ(HeadlessPullAudio(6), (std::vector<uint8_t>{129, 127, 255, 0, 128, 128}));
}

TEST_F(MixerTest, LoopingWrapsSeamlesslyAndTheSumSaturates)
{
    Open(Pcm(1, 22050, 16));
    SoundBuffer* loop = Add(Pcm(1, 22050, 16), Pcm16({100, 200, 300, 400}));
    PlayBuffer(loop, 0, 0, kPlayLooping);
    // Ten frames from four wrap twice and leave the position at frame 2.
    EXPECT_EQ(Pull16(10), (std::vector<int16_t>{100, 200, 300, 400, 100, 200, 300, 400, 100, 200}));
    uint32_t play = 0;
    GetBufferPosition(loop, &play, nullptr);
    EXPECT_EQ(play, 4u);  // 2 frames of 2 bytes
    // At half the rate the wrap interpolates from the last frame into the first.
    SetBufferFrequency(loop, 11025);
    // Byte 6 is frame 3, the last frame, so the first half step interpolates from 400 toward 100.
    SetBufferPosition(loop, 6);
    EXPECT_EQ(Pull16(4), (std::vector<int16_t>{400, 250, 100, 150}));
    StopBuffer(loop);

    for (int16_t level : {30000, -30000}) {
        SoundBuffer* a = Add(Pcm(1, 22050, 16), Pcm16({level, level}));
        SoundBuffer* b = Add(Pcm(1, 22050, 16), Pcm16({level, level}));
        PlayBuffer(a, 0, 0, 0);
        PlayBuffer(b, 0, 0, 0);
        // Two 30000 sources sum to 60000, which clamps to 32767; the negative pair clamps to
        // -32768.
        EXPECT_EQ(Pull16(1)[0], level > 0 ? 32767 : -32768);
        StopBuffer(a);
        StopBuffer(b);
    }
}

// Full-scale steps between neighbouring frames, resampled: every output sample
// must lie on the straight line between its two source frames.
TEST_F(MixerTest, FullScaleStepsInterpolateAtEveryRate)
{
    Open(Pcm(1, 22050, 16));
    struct Case {
        const char* name;
        PcmFormat source;
        uint32_t frequency;  // 0: the source's own rate
        PcmFormat output;
    } cases[] = {
        {"8-bit 8000 Hz into the game's output", Pcm(1, 8000, 8), 0, Pcm(1, 22050, 8)},
        {"8-bit 8000 Hz into 16-bit", Pcm(1, 8000, 8), 0, Pcm(1, 22050, 16)},
        {"8-bit stereo set to 17000 Hz", Pcm(2, 44100, 8), 17000, Pcm(2, 22050, 16)},
        {"16-bit 11025 Hz into stereo", Pcm(1, 11025, 16), 0, Pcm(2, 44100, 16)},
        {"16-bit stereo 32000 Hz into 48000 Hz", Pcm(2, 32000, 16), 0, Pcm(2, 48000, 16)},
        {"16-bit set to 30000 Hz", Pcm(1, 22050, 16), 30000, Pcm(1, 22050, 16)},
    };
    constexpr uint32_t kFrames = 16;
    constexpr uint32_t kOutFrames = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output format is switched on the same primary for each case, so a single device
        // serves every rate.
        ASSERT_EQ(SetBufferFormat(primary, &c.output), kSoundOk);
        // Left alternates lowest and highest, right the other way round.
        std::vector<uint8_t> data;
        // The 8-bit extremes are the bytes 0xFF and 0x00, which read as 32512 and -32768; the
        // 16-bit extremes are the full range.
        auto level = [&](uint32_t frame, int channel) {
            bool high = (frame + channel) % 2 == 1;
            if (c.source.bitsPerSample == 8)
                return high ? 32512.0 : -32768.0;
            return high ? 32767.0 : -32768.0;
        };
        for (uint32_t f = 0; f < kFrames; ++f) {
            for (int channel = 0; channel < c.source.channels; ++channel) {
                if (c.source.bitsPerSample == 8) {
                    data.push_back(level(f, channel) > 0 ? 0xFF : 0x00);
                } else {
                    std::vector<uint8_t> sample = Pcm16({static_cast<int16_t>(level(f, channel))});
                    data.insert(data.end(), sample.begin(), sample.end());
                }
            }
        }
        SoundBuffer* buffer = Add(c.source, data);
        if (c.frequency != 0) {
            ASSERT_EQ(SetBufferFrequency(buffer, c.frequency), kSoundOk);
        }
        PlayBuffer(buffer, 0, 0, kPlayLooping);
        uint32_t rate = c.frequency != 0 ? c.frequency : c.source.samplesPerSecond;
        std::vector<uint8_t> heard = HeadlessPullAudio(kOutFrames * c.output.blockAlign);
        std::vector<int16_t> heard16 = Samples16(heard);
        for (uint32_t i = 0; i < kOutFrames; ++i) {
            // The source position of output frame i in frames; for example, 8000 Hz into 22050 Hz
            // gives about 0.363 frames per output frame.
            double t = static_cast<double>(i) * rate / c.output.samplesPerSecond;
            uint32_t index = static_cast<uint32_t>(t);
            auto line = [&](int channel) {
                if (c.source.channels == 1)
                    channel = 0;
                double a = level(index % kFrames, channel);
                // The index wraps modulo kFrames because the source loops, so the line from the
                // last frame runs back to frame 0.
                return a + (level((index + 1) % kFrames, channel) - a) * (t - index);
            };
            for (int channel = 0; channel < c.output.channels; ++channel) {
                // Mono output expects the average of the two source sides, as the mixer averages
                // before applying the gain.
                double expected = c.output.channels == 1 ? (line(0) + line(1)) / 2 : line(channel);
                uint32_t at = i * c.output.channels + channel;
                SCOPED_TRACE(at);
                if (c.output.bitsPerSample == 8) {
                    // 8-bit output is checked against the expected value's high byte re-centred at
                    // 128.
                    ASSERT_NEAR(heard[at], expected / 256 + 128, 1.0);
                } else {
                    ASSERT_NEAR(heard16[at], expected, 2.0);
                }
            }
        }
        StopBuffer(buffer);
    }
}

TEST_F(MixerTest, LockPastTheEndWrapsIntoTwoRegions)
{
    Open(Pcm(1, 22050, 8));
    SoundBuffer* buffer = Add(Pcm(1, 22050, 8), std::vector<uint8_t>(16, 128));
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    ASSERT_EQ(LockBuffer(buffer, 12, 10, &first, &firstBytes, &second, &secondBytes, 0), kSoundOk);
    // From offset 12 only 4 bytes remain, so the other 6 come from the start of the buffer.
    EXPECT_EQ(firstBytes, 4u);
    EXPECT_EQ(secondBytes, 6u);
    // The second region starts at the buffer's start, 12 bytes before the first.
    EXPECT_EQ(static_cast<uint8_t*>(first) - static_cast<uint8_t*>(second), 12);
    ASSERT_EQ(LockBuffer(buffer, 0, 16, &first, &firstBytes, &second, &secondBytes, 0), kSoundOk);
    EXPECT_EQ(firstBytes, 16u);
    EXPECT_EQ(second, nullptr);
    // An offset equal to the size and a length larger than the buffer are both rejected.
    EXPECT_EQ(LockBuffer(buffer, 16, 1, &first, &firstBytes, &second, &secondBytes, 0), kSoundInvalidArg);
    EXPECT_EQ(LockBuffer(buffer, 0, 17, &first, &firstBytes, &second, &secondBytes, 0), kSoundInvalidArg);
}

TEST_F(MixerTest, WithoutAPrimaryBufferTheBackendKeepsItsSilence)
{
    std::vector<uint8_t> out(8, 0x55);
    // With no primary, MixSoundOutput returns 0 and leaves the bytes as they were.
    EXPECT_EQ(MixSoundOutput(out.data(), 8), 0);
    EXPECT_EQ(out, std::vector<uint8_t>(8, 0x55));
    Open(Pcm(1, 22050, 8));
    EXPECT_EQ(MixSoundOutput(out.data(), 8), 1);
    // With a primary and no playing sources, the output is 8-bit silence.
    EXPECT_EQ(out, std::vector<uint8_t>(8, 128));
}

TEST_F(MixerTest, PrimaryFormatReadsBackAsEighteenBytes)
{
    Open(Pcm(2, 44100, 16));
    PcmFormat format = {};
    uint32_t written = 0;
    ASSERT_EQ(GetBufferFormat(primary, &format, sizeof format, &written), kSoundOk);
    EXPECT_EQ(written, 18u);
    // 44100 frames of 4 bytes each is 176400 bytes per second.
    EXPECT_EQ(format.averageBytesPerSecond, 176400u);
    EXPECT_EQ(HeadlessAudioFormat().samplesPerSecond, 44100u);
    // A 16-byte destination is too small for the 18 bytes the format needs.
    EXPECT_EQ(GetBufferFormat(primary, &format, 16, &written), kSoundInvalidArg);
    PcmFormat odd = Pcm(3, 22050, 8);
    EXPECT_EQ(SetBufferFormat(primary, &odd), kSoundInvalidArg);
}

}  // namespace
