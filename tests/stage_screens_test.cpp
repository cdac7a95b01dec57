// The screens around every stage, played through the real loop at a steady frame
// rate: the intro's phases and turns, the clear's record comparison, the game
// over, and the clicks that lead on.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "gfx/text.h"
#include "platform/host.h"
#include "playfield/particle_text.h"
#include "playfield/playfield.h"
#include "state/game_state.h"
#include "support/blit_watch.h"

namespace {

// One simulated frame rate: the repeating host frame times that produce it, and the frame counts
// expected from the intro's turns and zoom at that rate.
struct Rate {
    int fps;
    std::vector<uint32_t> frameMs;  // repeating; measures exactly fps over 100 ms
    int turnFrames;                 // READY and GO!! from 270 to at most 10 degrees
    double turnStep;
    int zoomFrames;  // GO!! from distance 1500 to below 0
};

// At 60 fps, three frames take 17 + 17 + 16 = 50 ms. READY turns 10 degrees a frame, so 26 frames
// take it from 270 to 10. The zoom covers 50 units a frame, so 30 frames reach 0 and the 31st goes
// below. At 30 fps the steps double: 13 frames of 20 degrees and 16 frames of 100 units.
const Rate k60{60, {17, 17, 16}, 26, -10, 31};
const Rate k30{30, {33, 33, 34}, 13, -20, 16};

// Drives the started game one host frame at a time with the chosen rate's durations. blits_ holds
// only the latest frame, so Shows checks what that frame drew.
class StageScreens : public BlitWatch {
protected:
    void SetUp() override
    {
        BlitWatch::SetUp();
        // Start-up blits are dropped so that no test sees them.
        blits_.clear();
    }

    // From the title into a stage's intro, the way the name entry will lead there.
    void EnterStage(int stageIndex, const Rate& rate, int32_t playMode = TimeTrial)
    {
        ASSERT_TRUE(PassUntil([] { return game.scene != Loading; }));
        rate_ = &rate;
        for (int i = 0; i < 12; ++i)  // the frame-rate walk now sees only this rate
            ASSERT_TRUE(Frame());
        // Only after those frames does the measured rate equal the chosen one, and the frame
        // counts in the tests depend on it.
        ASSERT_EQ(game.frame.simFps, rate.fps);
        game.run.playMode = playMode;
        game.run.stageIndex = stageIndex;
        // StartStage prepares the stage; the scene and phase are then forced so the next frame is
        // the intro's first.
        StartStage();
        game.scene = StageIntro;
        game.phase = 0;
    }

    // Each call clears the log and passes the next duration in the rate's cycle. next_ is never
    // reset, so the position in the cycle carries across EnterStage calls.
    bool Frame()
    {
        blits_.clear();
        return Pass(rate_->frameMs[next_++ % rate_->frameMs.size()]);
    }

    // Runs frames until done holds, at most limit of them. Returns false if a frame fails, or if
    // done still does not hold afterwards. done is checked before the first frame, so no frame
    // runs when it already holds.
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000)
    {
        for (int i = 0; i < limit && !done(); ++i)
            if (!Frame())
                return false;
        return done();
    }

    // Plays on from the intro's first frame into Play.
    void FinishIntro()
    {
        ASSERT_TRUE(FramesUntil([] { return game.scene == Play; }));
    }

    // No ball in play and none left: the next Play frame ends the stage.
    void LoseEveryBall()
    {
        // Blocks are left standing so the stage cannot count as cleared. With no ball in play,
        // none in reserve and no infinite supply, one frame reaches GameOver.
        game.stage.blocksLeft = 5;
        game.stage.ballCount = 0;
        game.stage.ballsLeft = 0;
        game.stage.infiniteBalls = 0;
        ASSERT_TRUE(Frame());
        ASSERT_EQ(game.scene, GameOver);
    }

    // rate_ defaults to 60 fps, and next_ indexes frameMs cyclically.
    const Rate* rate_ = &k60;
    size_t next_ = 0;
};

class StageIntroAtRate : public StageScreens, public ::testing::WithParamInterface<Rate> {};

struct FrameRecord {
    int32_t scene, phase;
    double swingAngle, viewDistance;
};

// Records scene, phase, swing angle and view distance after each intro frame, then checks the
// phase order and how many frames each turn and the zoom take at the given rate.
TEST_P(StageIntroAtRate, ReadyAndGoTurnInHoldTurnAwayAndZoom)
{
    const Rate& rate = GetParam();
    EnterStage(0, rate);
    game.stage.paddleX = 300;
    // The fractional Y shows how the cursor position is derived: 440.75 must put the cursor at
    // 440, not 441.
    game.stage.paddleY = 440.75;
    std::vector<FrameRecord> frames;
    while (game.scene == StageIntro && frames.size() < 2000) {
        ASSERT_TRUE(Frame());
        frames.push_back({game.scene, game.phase, game.view.swingAngle, game.view.viewDistance});
    }
    ASSERT_EQ(game.scene, Play);

    // Runs of equal phases, in order.
    std::vector<std::pair<int, int>> runs;  // phase, frames
    // Collapses the records into runs: phases 1, 1, 2, 2, 2 become (1, 2), (2, 3).
    for (const FrameRecord& f : frames) {
        if (runs.empty() || runs.back().first != f.phase)
            runs.push_back({f.phase, 0});
        ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 8u);
    const int expectedPhases[] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (size_t k = 0; k < runs.size(); ++k)
        EXPECT_EQ(runs[k].first, expectedPhases[k]) << "run " << k;

    // READY: turnFrames exact steps from 270 to 10.
    EXPECT_EQ(runs[0].second, rate.turnFrames);
    // Each READY frame adds one step: at 60 fps, frame 0 reads 260 and frame 25 reads 10.
    for (int k = 0; k < rate.turnFrames; ++k)
        EXPECT_EQ(frames[k].swingAngle, 270 + rate.turnStep * (k + 1)) << "frame " << k;
    // Turned away until -90, then GO!! turns in like READY did.
    EXPECT_EQ(frames[runs[0].second + runs[1].second + runs[2].second - 1].swingAngle, -90);
    EXPECT_EQ(runs[4].second, rate.turnFrames);
    // The zoom: 3000 units a second; the frame that passes 0 starts play.
    EXPECT_EQ(runs[6].second + 1, rate.zoomFrames);
    EXPECT_LT(frames.back().viewDistance, 0);

    EXPECT_EQ(game.phase, 0);
    EXPECT_EQ(game.subPhase, 0);
    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    EXPECT_EQ(x, 300) << "the cursor is put at the paddle";
    EXPECT_EQ(y, 440);
}

// Names the cases At60Fps and At30Fps.
INSTANTIATE_TEST_SUITE_P(Rates, StageIntroAtRate, ::testing::Values(k60, k30),
                         [](const auto& info) { return "At" + std::to_string(info.param.fps) + "Fps"; });

// At 60 fps the caption slides in from 640 and settles at x 200 in phase 3. The stage number is
// shown as 01 for stage index 0.
TEST_F(StageScreens, CaptionSlidesInAndSettlesOnTwoHundred)
{
    EnterStage(0, k60);
    ASSERT_TRUE(Frame());
    EXPECT_LT(game.view.slideX, 640) << "it starts at 640 and slides left";
    ASSERT_TRUE(FramesUntil([] { return game.phase == 3; }));
    EXPECT_EQ(game.subPhase, 1);
    EXPECT_EQ(game.view.slideX, 200);
    EXPECT_TRUE(Shows([] { DrawText(200, 160, "STAGE", 0); }));
    EXPECT_TRUE(Shows([] { DrawDigits(285, 9, "01", 0); }));

    // One frame after phase 7 begins, subPhase is 2; the next frame moves the caption right of
    // 200.
    ASSERT_TRUE(FramesUntil([] { return game.phase == 7; }));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.subPhase, 2) << "leaving";
    ASSERT_TRUE(Frame());
    EXPECT_GT(game.view.slideX, 200) << "it swings right first";
}

TEST_F(StageScreens, TheLastStageIsTheFinalStage)
{
    // Stage index 49 shows FINAL STAGE in font 2, in place of STAGE and a number.
    EnterStage(49, k60);
    ASSERT_TRUE(FramesUntil([] { return game.phase == 3; }));
    EXPECT_TRUE(Shows([] { DrawText(196, 160, "FINAL STAGE", 2); }));
    for (const BlitRecord& b : blits_)
        EXPECT_FALSE(b.y == 144 && b.rect.top == 208) << "no stage number at " << b.x;
}

TEST_F(StageScreens, OnlyTheFreeModeStageSelectHoldsTheZoom)
{
    struct Case {
        int32_t playMode;
        bool held;
    };
    // The game state is shared, so each case enters the stage afresh. In each case, P is pressed
    // during phase 7, and the view distance must stay equal across two frames only in FreeMode.
    for (const Case& c : {Case{TimeTrial, false}, Case{FreeMode, true}}) {
        SCOPED_TRACE(c.playMode);
        EnterStage(0, k60, c.playMode);
        ASSERT_TRUE(FramesUntil([] { return game.phase == 7; }));
        PressKey('P');
        ASSERT_TRUE(Frame());
        const double distance = game.view.viewDistance;
        ASSERT_TRUE(Frame());
        EXPECT_EQ(game.view.viewDistance == distance, c.held);
        // Both panels are closed again so the next case starts from a running game.
        game.menus.panels[Pause].state = Closed;
        game.menus.panels[StageSelect].state = Closed;
    }
}

// One stage-clear comparison: the best time put in place 0, the time played, the place it lands
// in, whether NEW RECORD must blink, and the difference line with its font.
struct RecordCase {
    const char* name;
    int32_t best;  // place 0 before the clear; 0: an empty ranking
    int32_t time;
    int32_t placement;
    bool newRecord;
    const char* line;
    int color;
};

class StageClearRecords : public StageScreens, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(StageClearRecords, ComparesWithTheBestTime)
{
    const RecordCase& c = GetParam();
    EnterStage(4, k60);
    FinishIntro();
    if (c.best != 0)
        game.records.stageRanking[4][0].timeMs = c.best;
    // The last Play frame adds its own 16 ms to the clock.
    game.stage.blocksLeft = 0;
    // Setting the clock 16 ms short and passing one 16 ms frame makes the final time exactly
    // c.time; for example, 39984 + 16 = 40000.
    game.run.stageTimes[4] = c.time - 16;
    ASSERT_TRUE(Pass(16));
    ASSERT_EQ(game.scene, StageClear);
    ASSERT_EQ(game.run.stageTimes[4], c.time);
    // The first StageClear frame ranks the time and moves on to phase 1.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.phase, 1);
    EXPECT_EQ(game.records.stagePlacement[4], c.placement);
    EXPECT_EQ(game.records.stageRanking[4][c.placement].timeMs, c.time);

    // These are the expected draw calls, each centred over 512 pixels. A Shows match needs the
    // same blits in the same order.
    const auto line = [&c] { DrawText((512 - TextWidth(c.line)) / 2, 336, c.line, c.color); };
    const auto newRecord = [] { DrawText((512 - TextWidth("NEW RECORD !!")) / 2, 320, "NEW RECORD !!", 0); };
    const auto prompt = [] {
        DrawText((512 - TextWidth("Click L Button to Next Stage !!")) / 2, 256, "Click L Button to Next Stage !!", 0);
    };
    bool sawOn = false, sawOff = false;
    // Twelve frames are enough to see the blink both on and off. NEW RECORD shows only for a new
    // record, and only while subPhase is 0.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Frame());
        EXPECT_TRUE(Shows(prompt));
        EXPECT_TRUE(Shows(line)) << c.line;
        const bool blinkOn = game.subPhase == 0;
        EXPECT_EQ(Shows(newRecord), c.newRecord && blinkOn);
        (blinkOn ? sawOn : sawOff) = true;
    }
    EXPECT_TRUE(sawOn && sawOff) << "the blink ran both ways";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageClearRecords,
    ::testing::Values(RecordCase{"NewBest", 50000, 40000, 0, true, "- 00m10s00", 1},
                      RecordCase{"TieKeepsTheOlderEntryFirst", 40000, 40000, 1, false, "+ 00m00s00", 0},
                      RecordCase{"EmptyRankingGainsOnTheEmptyEntry", 0, 40000, 0, true, "- 99m19s99", 1},
                      RecordCase{"Slower", 30000, 41230, 1, false, "+ 00m11s23", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageScreens, ClearAcceptsTheClickFromItsSecondFrameAndStartsTheNextStage)
{
    EnterStage(4, k60);
    FinishIntro();
    game.stage.blocksLeft = 0;
    ASSERT_TRUE(Frame());
    ASSERT_EQ(game.scene, StageClear);
    ASSERT_EQ(game.phase, 0);

    HoldLeft();  // reaches the game before the screen's first frame
    ASSERT_TRUE(Frame());
    ReleaseLeft();
    EXPECT_EQ(game.scene, StageClear);
    // The click in the first frame is ignored, and the screen only moves to phase 1.
    EXPECT_EQ(game.phase, 1);

    HoldLeft();
    ASSERT_TRUE(Frame());
    ReleaseLeft();
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.run.stageIndex, 5);
    // 260 is one 10-degree READY step from 270, so the new intro already ran its first frame
    // within the click's frame.
    EXPECT_EQ(game.phase, 1) << "the next intro has begun: READY is turning";
    EXPECT_EQ(game.view.swingAngle, 260);
}

TEST_F(StageScreens, GameOverZoomsHoldsTipsAndRetriesTheSameStage)
{
    // At 30 fps the zoom gains 2000 / 30 = 66.67 a frame. So 22 frames reach 1466.7, and the 23rd
    // would pass 1500, which is where it stops.
    EnterStage(7, k30);
    FinishIntro();
    LoseEveryBall();
    ASSERT_TRUE(Frame());
    ASSERT_EQ(game.phase, 1);
    EXPECT_EQ(game.view.viewDistance, 0);

    // Zooming at 2000 units a second up to 1500, then a second's wait.
    int zoomFrames = 0;
    while (game.phase == 1 && zoomFrames < 100) {
        ASSERT_TRUE(Frame());
        ++zoomFrames;
    }
    EXPECT_EQ(zoomFrames, 23) << "66.67 a frame passes 1500 in the 23rd";
    EXPECT_EQ(game.phase, 2);
    EXPECT_EQ(game.view.viewDistance, 1500);
    EXPECT_TRUE(Shows([] { DrawText(130, 256, "Click L Button to Retry !!", 0); }));

    ASSERT_TRUE(FramesUntil([] { return game.phase == 3; }));
    ASSERT_TRUE(FramesUntil([] { return game.view.swingAngle >= 10; }));
    const double tipped = game.view.swingAngle;
    // The tip stops within the first frame that reaches 10 degrees, below 10 + 3.33 here, and does
    // not move afterwards.
    EXPECT_LT(tipped, 10 + 0.5 * 200 / 30.0);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.view.swingAngle, tipped) << "it stays tipped";

    ASSERT_TRUE(ClickAt(320, 240));
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.run.stageIndex, 7) << "the same stage again";
}

// A click during the game over's phase 0 is not taken, but the next one is, and it retries stage
// 2.
TEST_F(StageScreens, GameOverTakesTheClickWhileStillZooming)
{
    EnterStage(2, k60);
    FinishIntro();
    LoseEveryBall();
    ASSERT_TRUE(ClickAt(320, 240, 0));
    EXPECT_EQ(game.scene, GameOver) << "phase 0: not yet";
    ASSERT_TRUE(ClickAt(320, 240, 0));
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.run.stageIndex, 2);
}

}  // namespace
