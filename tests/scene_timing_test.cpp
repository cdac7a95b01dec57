// Timed phase changes of the scenes, through the real host loop.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "state/game_state.h"
#include "support/headless_game.h"

namespace {

class SceneTiming : public HeadlessGame {};

TEST_F(SceneTiming, LoadingShowsFirstThenInitialisesThenWaitsOverASecond)
{
    ASSERT_EQ(Start(), -1);
    ASSERT_EQ(game.scene, Loading);

    // One pass of 16 ms.
    ASSERT_TRUE(Pass(16));
    EXPECT_EQ(game.phase, 1) << "the first frame only shows the message";
    int white = 0;
    // Counts pixels in the colour 0xFCFCFC across rows 224 to 239 of the 640-pixel-wide frame.
    for (int y = 224; y < 240; ++y)
        for (int x = 0; x < 640; ++x)
            white += HeadlessFrameRgb(x, y) == 0xFCFCFC;
    EXPECT_GT(white, 100) << "\"Now Loading...\" in the white font";
    EXPECT_EQ(HeadlessFrameRgb(320, 100), 0x040404u) << "the cleared background";
    EXPECT_EQ(game.menus.panels[Pause].cols, 0) << "InitGame has not run yet";

    ASSERT_TRUE(Pass(16));
    EXPECT_EQ(game.phase, 2);
    EXPECT_EQ(game.menus.panels[Pause].cols, 30) << "InitGame reset the panels";
    // The last piece of the last block image: column 7, row 3 of image 17.
    const SurfaceRect piece = game.fragmentRects[32 * 17 + 31];
    EXPECT_EQ(piece.left, 32 * 17 + 28);
    EXPECT_EQ(piece.top, 188);
    EXPECT_EQ(piece.right, 32 * 17 + 32);
    EXPECT_EQ(piece.bottom, 192);
    EXPECT_EQ(game.phaseTimer, 0);

    // 1000 ms exactly is not yet enough: the change needs strictly more.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Pass(100));
    EXPECT_EQ(game.scene, Loading);
    EXPECT_EQ(game.phaseTimer, 1000);

    // One more millisecond makes 1001, which is more than 1000. The scene turns to Title, and
    // phase and timer restart at 0.
    ASSERT_TRUE(Pass(1));
    EXPECT_EQ(game.scene, Title);
    EXPECT_EQ(game.phase, 0);
    EXPECT_EQ(game.phaseTimer, 0);
}

TEST_F(SceneTiming, StageClearBlinksEveryFiftyMillisecondsEvenUnderAPanel)
{
    StartAtTitle();
    game.scene = StageClear;
    game.run.playMode = 1;
    PressKey('P');  // opens the pause panel
    // A pass of 0 ms takes the key without moving time on.
    ASSERT_TRUE(Pass(0));
    ASSERT_EQ(game.menus.panels[Pause].state, Open);

    // subPhase goes back and forth between two values, so 1 - before is the other one.
    const int before = game.subPhase;
    ASSERT_TRUE(Pass(50));
    EXPECT_EQ(game.subPhase, before) << "50 ms is not more than 50";
    ASSERT_TRUE(Pass(1));
    EXPECT_EQ(game.subPhase, 1 - before);
    // 51 ms more is again above 50, so it flips back.
    ASSERT_TRUE(Pass(51));
    EXPECT_EQ(game.subPhase, before);
}

TEST_F(SceneTiming, PlayClockAndItemTimersStandStillUnderAPausePanel)
{
    StartAtTitle();
    game.scene = Play;
    game.run.playMode = 2;
    game.run.stageIndex = 3;
    game.stage.blocksLeft = 5;
    game.stage.ballsLeft = 10;
    game.stage.bigBallTimer = 1000;
    // 10 - 30 gives -20.
    game.stage.reverseTimer = 10;
    game.stage.smallBallTimer = 0;

    // 30 ms of play adds 30 to the stage's time and the run's total, and takes 30 off each timer
    // above zero.
    ASSERT_TRUE(Pass(30));
    EXPECT_EQ(game.run.stageTimes[3], 30);
    EXPECT_EQ(game.run.totalTime, 30);
    EXPECT_EQ(game.stage.bigBallTimer, 970);
    EXPECT_EQ(game.stage.reverseTimer, -20) << "a timer may end below zero";
    EXPECT_EQ(game.stage.smallBallTimer, 0) << "only running timers count down";

    PressKey('A');  // free mode: the stage select opens
    // 40 ms pass while the stage select is open, yet the clocks and timers still show the values
    // from before the pause.
    ASSERT_TRUE(Pass(40));
    ASSERT_EQ(game.menus.panels[StageSelect].state, Open);
    // The stage select opens on the stage being played.
    EXPECT_EQ(game.menus.previewStage, 3);
    EXPECT_EQ(game.run.stageTimes[3], 30);
    EXPECT_EQ(game.run.totalTime, 30);
    EXPECT_EQ(game.stage.bigBallTimer, 970);
    EXPECT_EQ(game.scene, Play);
}

TEST_F(SceneTiming, PlayEndsInClearOrGameOver)
{
    StartAtTitle();
    game.scene = Play;
    game.stage.blocksLeft = 0;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, StageClear);
    EXPECT_EQ(game.phase, 0);

    game.scene = Play;
    game.stage.blocksLeft = 3;
    // No balls on the field and none left. Only infiniteBalls decides whether the stage goes on.
    game.stage.ballCount = 0;
    game.stage.ballsLeft = 0;
    game.stage.infiniteBalls = 1;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, Play) << "infinite balls keep the stage going";
    game.stage.infiniteBalls = 0;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, GameOver);
}

TEST_F(SceneTiming, EndingCreditsAndScroller)
{
    StartAtTitle();
    game.scene = Ending;
    game.phase = 3;
    game.ending.creditIndex = 13;
    game.ending.scrollPixel = 15;
    game.ending.scrollLine = 67;
    game.ending.scrollTimer = 0;

    // 3001 ms moves phase 3 on to 4. In the same time the scroller wraps both its pixel and its
    // line to 0.
    ASSERT_TRUE(Pass(3001));
    EXPECT_EQ(game.phase, 4);
    EXPECT_EQ(game.ending.scrollPixel, 0) << "the scroller stepped past 15";
    EXPECT_EQ(game.ending.scrollLine, 0) << "and the line past 67";
    // A further 701 ms ends phase 4, and the credits start again from 0.
    ASSERT_TRUE(Pass(701));
    EXPECT_EQ(game.phase, 2) << "back to 1, where the ending builds the next credit and sets it off";
    EXPECT_EQ(game.ending.creditIndex, 0) << "the credits wrap from 13 to 0";
}

}  // namespace
