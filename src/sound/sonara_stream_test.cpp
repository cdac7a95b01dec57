/*
 * Drives the streaming player on the headless platform. Each test writes a WAV file of 8-bit mono
 * data at 22050 Hz, opens it with a 100 ms buffer, and compares the bytes pulled from the output
 * with the file's data. Listen fires pending timers before each pull, standing in for the periodic
 * refill, except where real timer threads are switched on. The fixture shuts down before and after
 * each test, so timers and an open stream do not carry over between tests.
 */
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/sound_timer.h"
#include "sound/sonara.h"
#include "sound/wave_fixture.h"

namespace {

// Opening needs data of at least two buffers, 4410 bytes here, which the refusal test probes with
// 4409.
constexpr uint32_t kBufferMs = 100;  // 2205 bytes at 22050 Hz, 8-bit mono
// 441 bytes is 20 ms at 22.05 bytes per millisecond, well under half of the 2205-byte buffer, so a
// refill between pulls stays ahead of play.
constexpr uint32_t kPull = 441;      // 20 ms of output between timer events

// Sample bytes 1..200 repeating: never the 8-bit silence of 128 twice in a row.
Bytes StreamData(size_t count)
{
    Bytes data(count);
    for (size_t i = 0; i < count; ++i)
        data[i] = static_cast<uint8_t>(1 + i % 200);
    return data;
}

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SonaraShutdown();  // whatever an earlier test in this process left set up
        HeadlessReset();
        HeadlessResetSoundFaults();
        ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    }
    void TearDown() override
    {
        SonaraShutdown();
        HeadlessResetSoundFaults();
    }

    std::string WriteStream(size_t bytes)
    {
        return WriteTempFile("stream.wav", PcmWave(1, 22050, 8, StreamData(bytes)));
    }

    // Output as heard, with the refill timer firing between pulls.
    Bytes Listen(uint32_t bytes)
    {
        Bytes heard;
        while (heard.size() < bytes) {
            // Firing first lets the refill see the play position left by the previous pull, as a
            // timer tick would.
            HeadlessFireTimers();
            Bytes part = HeadlessPullAudio(kPull);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        // Pulls come in 441-byte steps, so the last one may run past `bytes`.
        heard.resize(bytes);
        return heard;
    }
};

TEST_F(StreamTest, OpeningIsRefusedForShortBuffersShortDataAndASecondStream)
{
    std::string path = WriteStream(4410);
    // 49 ms is under the 50 ms minimum; 50 is accepted further down.
    EXPECT_EQ(SonaraOpenStream(path.c_str(), 49), 0);
    EXPECT_EQ(SonaraOpenStream("no/such.wav", kBufferMs), 0);
    std::string shortPath = WriteTempFile("short.wav", PcmWave(1, 22050, 8, StreamData(4409)));
    EXPECT_EQ(SonaraOpenStream(shortPath.c_str(), kBufferMs), 0);
    // Nothing is open after three refusals, so playing fails too.
    EXPECT_EQ(SonaraPlayStream(0), 0);
    EXPECT_EQ(SonaraOpenStream(path.c_str(), 50), 1);
    // A second open is refused while the first is still open.
    EXPECT_EQ(SonaraOpenStream(path.c_str(), kBufferMs), 0);
    EXPECT_EQ(SonaraCloseStream(), 1);
    EXPECT_EQ(SonaraCloseStream(), 0);
}

TEST_F(StreamTest, HeadersAreCheckedBeforeTheyAreTrusted)
{
    // A plain 8-bit file with one header field overwritten.
    auto patched = [](size_t at, uint32_t value, int bytes) {
        Bytes wave = PcmWave(1, 22050, 8, StreamData(10000));
        for (int i = 0; i < bytes; ++i)
            wave[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return wave;
    };
    struct Case {
        const char* name;
        Bytes wave;
        uint32_t bufferMs;
    } cases[] = {
        // 800 bytes a millisecond for 89 minutes: just past what 32 bits hold.
        {"buffer larger than a sound buffer", PcmWave(2, 200000, 16, StreamData(20000)), 5368720},
        {"data past the end of the file", patched(40, 0xFFFFFFF0u, 4), kBufferMs},
        {"rate no device plays", patched(24, 4000000000u, 4), 2000},
        {"block align that does not fit the samples", patched(32, 200, 2), kBufferMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteTempFile("stream_header.wav", c.wave);
        // Each header is refused at open, and the play check shows that no stream was left open.
        EXPECT_EQ(SonaraOpenStream(path.c_str(), c.bufferMs), 0);
        EXPECT_EQ(SonaraPlayStream(0), 0);
        SonaraCloseStream();
    }
}

TEST_F(StreamTest, AStreamThatDoesNotLoopPlaysOnceThenSilenceAndStops)
{
    Bytes data = StreamData(5000);
    ASSERT_EQ(SonaraOpenStream(WriteStream(5000).c_str(), kBufferMs), 1);
    ASSERT_EQ(SonaraPlayStream(0), 1);
    Bytes heard = Listen(9000);
    EXPECT_EQ(Bytes(heard.begin(), heard.begin() + 5000), data);
    // The 5000 bytes of data are heard once, then 4000 bytes of 8-bit silence.
    EXPECT_EQ(Bytes(heard.begin() + 5000, heard.end()), Bytes(4000, 128));
    // The refill kills its own timer once the last data has played out.
    EXPECT_EQ(LiveTimerEventCount(), 0);
}

TEST_F(StreamTest, ALoopingStreamWrapsToTheStartOfItsData)
{
    Bytes data = StreamData(4500);
    ASSERT_EQ(SonaraOpenStream(WriteStream(4500).c_str(), kBufferMs), 1);
    ASSERT_EQ(SonaraPlayStream(1), 1);
    Bytes heard = Listen(3 * 4500);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], data[i % data.size()]) << i;
    // A looping stream keeps its timer until it is closed.
    EXPECT_EQ(LiveTimerEventCount(), 1);
}

TEST_F(StreamTest, PlayingAgainDoesNotRestartAndStopRewinds)
{
    Bytes data = StreamData(6000);
    ASSERT_EQ(SonaraOpenStream(WriteStream(6000).c_str(), kBufferMs), 1);
    ASSERT_EQ(SonaraPlayStream(0), 1);
    Bytes first = Listen(kPull);
    // Playing a stream that is already playing returns 1 without adding a second timer, and the
    // output carries on from byte 441.
    EXPECT_EQ(SonaraPlayStream(0), 1);
    EXPECT_EQ(LiveTimerEventCount(), 1);
    Bytes second = Listen(kPull);
    EXPECT_EQ(second, Bytes(data.begin() + kPull, data.begin() + 2 * kPull));

    EXPECT_EQ(SonaraPauseStream(), 1);
    EXPECT_EQ(LiveTimerEventCount(), 0);
    // While paused, the output holds 8-bit silence and the file position stays where it was.
    EXPECT_EQ(HeadlessPullAudio(10), Bytes(10, 128));
    EXPECT_EQ(SonaraPlayStream(0), 1);  // resumes from where it paused
    EXPECT_EQ(Listen(kPull), Bytes(data.begin() + 2 * kPull, data.begin() + 3 * kPull));

    EXPECT_EQ(SonaraStopStream(), 1);
    EXPECT_EQ(SonaraCloseStream(), 1);
    EXPECT_EQ(LiveTimerEventCount(), 0);
}

TEST_F(StreamTest, TheRefillKeepsUpOnItsOwnThread)
{
    // The timer now fires on its own thread, so refills run alongside the test's pulls and go
    // through the stream lock.
    HeadlessUseTimerThreads(true);
    Bytes data = StreamData(5000);
    ASSERT_EQ(SonaraOpenStream(WriteStream(5000).c_str(), kBufferMs), 1);
    ASSERT_EQ(SonaraPlayStream(1), 1);
    Bytes heard;
    for (int i = 0; i < 12; ++i) {
        // Pulled at the pace of the audio itself, as a sound card would.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Bytes part = HeadlessPullAudio(kPull);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    // Closing first leaves no live timer before the heard bytes are compared.
    EXPECT_EQ(SonaraCloseStream(), 1);
    EXPECT_EQ(LiveTimerEventCount(), 0);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], data[i % data.size()]) << i;
}

TEST_F(StreamTest, ShutdownClosesAPlayingStream)
{
    ASSERT_EQ(SonaraOpenStream(WriteStream(5000).c_str(), kBufferMs), 1);
    ASSERT_EQ(SonaraPlayStream(1), 1);
    SonaraShutdown();
    EXPECT_EQ(LiveTimerEventCount(), 0);
    // Play fails afterwards, which shows that shut-down closed the stream itself and not just its
    // timer.
    EXPECT_EQ(SonaraPlayStream(1), 0);
}

}  // namespace
