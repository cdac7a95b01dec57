// Stage 1 cleared by a scripted player and stage 2 lost, the frames saved as PNG
// files (build/frames/stage_*.png) so a person can look at the intro, play, the
// clear and the game over before the title exists.
#include <gtest/gtest.h>

#include "playfield/playfield.h"
#include "state/game_state.h"
#include "support/headless_game.h"
#include "support/scripted_player.h"

namespace {

class StageFrames : public HeadlessGame {
protected:
    void Save(const char* name) { EXPECT_TRUE(SaveFrame(std::string("stage_") + name)) << name; }
};

TEST_F(StageFrames, IntroPlayClearAndGameOver)
{
    StartAtTitle();
    game.run.playMode = TimeTrial;
    game.run.stageIndex = 0;
    StartStage();
    game.scene = StageIntro;

    ASSERT_TRUE(PassFor(160));
    Save("intro_caption");
    ASSERT_TRUE(PassUntil([] { return game.phase == 2; }));
    Save("intro_ready");
    ASSERT_TRUE(PassUntil([] { return game.phase == 6; }));
    Save("intro_go");
    ASSERT_TRUE(PassUntilScene(Play));

    // A scripted player clears the stage; a look after three seconds and at the
    // moment the paddle is pulled down.
    ScriptedPlayer player;
    for (int frame = 0; frame < 60 * 60 * 10 && game.scene == Play; ++frame) {
        ASSERT_TRUE(PlayFrame(player));
        if (frame == 180)
            Save("play");
        if (frame == 200)
            HoldLeft();
        if (frame == 212) {
            Save("play_pulled_down");
            ReleaseLeft();
        }
    }
    ASSERT_EQ(game.scene, StageClear);
    ASSERT_TRUE(PassFor(100));
    Save("clear_zooming");
    ASSERT_TRUE(PassFor(1000));
    ASSERT_TRUE(PassUntil([] { return game.subPhase == 0; }));
    Save("clear_new_record");
    ASSERT_TRUE(Pass());
    Save("clear_blink_off");

    ASSERT_TRUE(ClickAt(320, 240));
    ASSERT_EQ(game.scene, StageIntro);
    ASSERT_EQ(game.run.stageIndex, 1);
    ASSERT_TRUE(PassFor(900));
    Save("intro_stage2");

    // Stage 2 with the paddle parked in a corner until every ball is lost.
    ASSERT_TRUE(PassUntilScene(Play));
    MoveMouse(40, 440);
    for (int frame = 0; frame < 3000 && game.scene == Play; ++frame) {
        if (frame % 10 == 0)
            RightClick();
        ASSERT_TRUE(Pass());
    }
    ASSERT_EQ(game.scene, GameOver);
    ASSERT_TRUE(PassFor(200));
    Save("gameover_zooming");
    ASSERT_TRUE(PassUntil([] { return game.phase == 3; }));
    ASSERT_TRUE(PassFor(500));
    Save("gameover_tipped");
    ASSERT_TRUE(ClickAt(320, 240));
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.run.stageIndex, 1);
}

}  // namespace
