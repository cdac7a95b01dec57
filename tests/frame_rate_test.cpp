// The frame-rate walk over the ring of frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/frame.h"
#include "state/game_state.h"

namespace {

struct FrameRateCase {
    const char* name;
    int presetMs;                  // every ring entry before the frames run
    std::vector<uint32_t> frames;  // frame durations fed through RunFrame
    double fps;
    double simFps;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FrameRateCase& c, std::ostream* out) { *out << c.name; }

class FrameRate : public ::testing::TestWithParam<FrameRateCase> {};

TEST_P(FrameRate, WalksBackUntilOneHundredMilliseconds)
{
    const FrameRateCase& c = GetParam();
    HeadlessReset();
    game = GameState{};
    StartFrameTimer();
    for (int32_t& time : game.frame.frameTimes)
        time = c.presetMs;
    game.scene = 0;  // no scene work: only the measurement
    for (uint32_t ms : c.frames) {
        HeadlessAdvanceTick(ms);
        RunFrame();
    }
    EXPECT_DOUBLE_EQ(game.frame.fps, c.fps);
    EXPECT_DOUBLE_EQ(game.frame.simFps, c.simFps);
    EXPECT_TRUE(std::isfinite(game.frame.simFps));
}

const std::vector<uint32_t> kSteady = {16, 17, 16, 17, 16, 17, 16, 17, 16, 17};

INSTANTIATE_TEST_SUITE_P(Cases, FrameRate,
                         ::testing::Values(
                             // The preset ring reads as 10 fps, so the first frames run at simFps 30.
                             FrameRateCase{"FirstFrameOfOneHundred", 100, {100}, 10.0, 30.0},
                             FrameRateCase{"FirstFastFrame", 100, {16}, 2 * 1000.0 / 116, 30.0},
                             FrameRateCase{"ZeroMillisecondFrame", 100, {16, 0}, 3 * 1000.0 / 116, 30.0},
                             FrameRateCase{"FiveSecondStall", 100, {16, 5000}, 0.2, 30.0},
                             // 17 16 17 16 17 16 17 from the newest back: 7 frames in 116 ms.
                             FrameRateCase{"Steady", 100, kSteady, 7 * 1000.0 / 116, 7 * 1000.0 / 116},
                             // A ring that never reaches 100 ms stops after one lap.
                             FrameRateCase{"BoundedByTheRing", 0, {50}, 2000 * 1000.0 / 50, 2000 * 1000.0 / 50},
                             // An unpaced backend: every frame 0 ms. The rate stays finite.
                             FrameRateCase{"AllZero", 0, {0}, 2000 * 1000.0, 2000 * 1000.0}),
                         [](const ::testing::TestParamInfo<FrameRateCase>& info) { return info.param.name; });

TEST(FrameTimer, StartResetsTheRingAndTheScene)
{
    HeadlessReset();
    game = GameState{};
    game.scene = Title;
    game.phase = 5;
    game.frame.frameTimePos = 17;
    HeadlessSetTick(1234);
    StartFrameTimer();
    EXPECT_EQ(game.frame.lastTick, 1234u);
    EXPECT_EQ(game.scene, Loading);
    EXPECT_EQ(game.phase, 0);
    EXPECT_EQ(game.frame.frameTimePos, 0);
    for (int32_t time : game.frame.frameTimes)
        ASSERT_EQ(time, 100);
}

TEST(FrameTimer, TickWrapGivesTheTrueFrameTime)
{
    HeadlessReset();
    game = GameState{};
    HeadlessSetTick(0xFFFFFFF0u);
    StartFrameTimer();
    game.scene = 0;
    HeadlessAdvanceTick(32);  // wraps past 2^32
    RunFrame();
    EXPECT_EQ(game.frame.frameTimes[0], 32);
}

}  // namespace
