// The game as a player meets it, every step from the title with the mouse, its
// buttons and keys: a time trial paused and resumed, free mode refused and then
// unlocked by the settings file, and a volume set on the slider that the next
// start of the program applies and shows.
#include <gtest/gtest.h>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "menus/panel.h"
#include "platform/host.h"
#include "records/records.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/player_path.h"

namespace {

constexpr int32_t kPauseKey = 'P';

class FromTheTitle : public PlayerPath {
protected:
    // The paddle as the play screen draws it, its left end at the centre less 8 per half-width unit.
    bool DrewPaddleAt(int x) const { return Drew(x - 8 * game.stage.paddleHalfWidth, 432, kPaddleLeft); }
};

TEST_F(FromTheTitle, ATimeTrialIsPausedAndGoesOnWhereItStood)
{
    Launch();
    StartRun(kTimeTrialRow, "Tal 7");
    EXPECT_STREQ(game.records.playerName, "Tal 7");
    EXPECT_EQ(game.run.playMode, TimeTrial);
    EXPECT_EQ(game.run.stageIndex, 0);
    ASSERT_TRUE(UntilPlay());
    EXPECT_GT(game.stage.blocksLeft, 0);

    // The paddle follows the mouse; the right button launches a ball from it.
    MoveMouse(150, 300);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.stage.paddleX, 150);
    EXPECT_TRUE(DrewPaddleAt(150));
    RightClick();
    ASSERT_TRUE(Frame());
    ASSERT_EQ(game.stage.ballCount, 1);
    EXPECT_EQ(game.stage.ballsLeft, 9);
    EXPECT_TRUE(SoundPlaying(SoundLaunch));
    EXPECT_TRUE(SoundPlaying(SoundStageMusic));
    MoveMouse(300, 300);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Frame());
    EXPECT_EQ(game.stage.paddleX, 300);
    EXPECT_LT(game.stage.balls[0].y, 400) << "the ball rises";

    // The pause key: the stage stands still while the player goes to "CANCEL".
    PressKey(kPauseKey);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.menus.panels[Pause].state, Open);
    EXPECT_FALSE(SoundPlaying(SoundStageMusic));
    const Ball ball = game.stage.balls[0];
    const int32_t stageTime = game.run.stageTimes[0];
    ASSERT_TRUE(ChooseItem(Pause, 9));
    EXPECT_EQ(game.menus.panels[Pause].state, Closing);
    EXPECT_EQ(game.stage.balls[0].y, ball.y);
    EXPECT_EQ(game.run.stageTimes[0], stageTime);
    EXPECT_EQ(game.stage.paddleX, 300) << "the paddle waits while the mouse is on the panel";
    ASSERT_TRUE(UntilClosed(Pause));
    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 300);

    // Play resumes from there: the paddle where it was, the ball and the clock moving.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.scene, Play);
    EXPECT_EQ(game.stage.paddleX, 300);
    EXPECT_TRUE(DrewPaddleAt(300));
    EXPECT_NE(game.stage.balls[0].y, ball.y);
    EXPECT_GT(game.run.stageTimes[0], stageTime);
    EXPECT_TRUE(SoundPlaying(SoundStageMusic));
}

TEST_F(FromTheTitle, FreeModeIsRefusedUntilTheGameHasBeenCompleted)
{
    Launch();
    ASSERT_TRUE(ChooseOnTitle(kGameStartY));
    ASSERT_TRUE(ChooseItem(ModeSelect, kFreeModeRow));
    EXPECT_TRUE(SoundPlaying(SoundError));
    EXPECT_EQ(game.scene, Title);
    ASSERT_TRUE(FramesUntil([] { return FullyOpen(Message); }));
    const char* text = "You Must Clear All Stages First !!";
    EXPECT_TRUE(Shows([text] { DrawText(156, 224, text, 0); }));

    ASSERT_TRUE(ChooseItem(Message, 5));  // OK
    EXPECT_TRUE(SoundPlaying(SoundClose));
    ASSERT_TRUE(UntilClosed(Message));
    EXPECT_FALSE(Shows([text] { DrawText(156, 224, text, 0); }));
    EXPECT_TRUE(FullyOpen(ModeSelect)) << "back to the mode select";
    EXPECT_EQ(game.scene, Title);
    EXPECT_EQ(game.run.playMode, NoPlayMode);
}

TEST_F(FromTheTitle, FreeModeGoesToTheStageChosenInItsPause)
{
    WriteBytes("talus130.sys", SettingsBytes(64, 1, 1, "FREE"));
    Launch();
    StartRun(kFreeModeRow, "");
    EXPECT_STREQ(game.records.playerName, "FREE") << "the saved name, kept";
    EXPECT_EQ(game.run.playMode, FreeMode);
    ASSERT_TRUE(UntilPlay());
    ASSERT_TRUE(PassFor(500));

    PressKey(kPauseKey);
    for (const int shown : {2, 3}) {
        ASSERT_TRUE(ChooseItem(StageSelect, 18));  // NEXT, one stage a click
        ASSERT_TRUE(Frame());
        EXPECT_TRUE(Shows([shown] {
            char number[4] = {static_cast<char>('0' + shown), 0};
            DrawPanelText(StageSelect, 17, number, 2);
        })) << shown;
    }
    ASSERT_TRUE(ChooseItem(StageSelect, 21));  // GOTO THIS STAGE
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.run.stageIndex, 2);
    ASSERT_TRUE(UntilPlay());
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.run.stageIndex, 2);
    EXPECT_GT(game.run.stageTimes[2], 0) << "stage 3's clock runs";
    EXPECT_GT(game.run.stageTimes[0], 0) << "stage 1's time is kept";
}

TEST_F(FromTheTitle, AVolumeSetOnTheSliderIsSavedAndComesBack)
{
    Launch();
    ASSERT_TRUE(ChooseOnTitle(kOptionsY));
    ASSERT_TRUE(ChooseItem(Options, 4));  // ADJUST VOLUME
    ASSERT_TRUE(FramesUntil([] { return FullyOpen(Volume); }));
    EXPECT_TRUE(Drew(352 + 64, 256, kBall8)) << "the knob at the default 64";
    ASSERT_TRUE(Click(352 + 100, 264));
    EXPECT_EQ(game.records.volumeSetting, 100);
    EXPECT_EQ(SonaraGetMasterVolume(), VolumeAttenuation(100));
    ASSERT_TRUE(ChooseItem(Volume, 11));  // CLOSE
    ASSERT_TRUE(UntilClosed(Volume));

    Relaunch();
    EXPECT_EQ(ReadBytes("talus130.sys"), SettingsBytes(100, 1, 0, ""));
    EXPECT_EQ(SonaraGetMasterVolume(), VolumeAttenuation(100)) << "applied at start-up";
    ASSERT_TRUE(ChooseOnTitle(kOptionsY));
    ASSERT_TRUE(ChooseItem(Options, 4));
    ASSERT_TRUE(FramesUntil([] { return FullyOpen(Volume); }));
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Drew(352 + 100, 256, kBall8)) << "the knob where it was left";
}

}  // namespace
