// The two pause panels over a stage: their items, the music they hold back and
// give back, and the paddle that stays where the game was paused.
#include <gtest/gtest.h>

#include "platform/host.h"
#include "support/panel_game.h"

namespace {

constexpr int32_t kPauseKey = 'P';

class PausePanels : public PanelGame {
protected:
    // A stage of the mode with its pause panel open, the mouse having been at (x, y).
    PanelId PauseIn(PlayMode mode, int stage = 0, CursorPoint mouse = {200, 400})
    {
        EnterStage(stage, mode);
        MoveMouse(mouse.x, mouse.y);
        // EXPECT rather than ASSERT because a fatal gtest assertion returns void and cannot sit in
        // a helper that returns a PanelId. This frame lets the game read the mouse at (x, y)
        // before the pause, which the paddle test relies on when it finds paddleX at 200.
        EXPECT_TRUE(Frame());
        PressKey(kPauseKey);
        // The same pause key opens a different panel by mode: Pause in TimeTrial and StageSelect
        // in FreeMode. The returned id is the panel that callers then click on.
        const PanelId id = mode == TimeTrial ? Pause : StageSelect;
        EXPECT_TRUE(UntilOpen(id));
        return id;
    }
};

// One item of a pause panel and what a press on it must leave behind. Row is the item's row on its
// panel. Consumes says whether the panel takes the press, so that the game reads the held button
// as up.
struct ItemCase {
    PlayMode mode;
    int row;
    bool consumes;
    int32_t scene;  // after the action
    int32_t state;  // of the panel after the action
};

class PauseItem : public PausePanels, public testing::WithParamInterface<ItemCase> {};

TEST_P(PauseItem, ActsOnceAndTakesThePressOrNot)
{
    const ItemCase& c = GetParam();
    // Stage 4 rather than the default 0, so the last check can show that no item changes the stage
    // index.
    const PanelId id = PauseIn(c.mode, 4);
    ASSERT_TRUE(HoldOn(id, c.row));
    // HoldOn leaves the button down, so this reads how the game sees it. For example, TimeTrial's
    // TRY AGAIN at row 4 takes the press (0), while FreeMode's TRY AGAIN at row 3 leaves it (1).
    EXPECT_EQ(game.input.leftButtonDown, c.consumes ? 0 : 1) << "the button is still held";
    EXPECT_EQ(game.scene, c.scene);
    EXPECT_EQ(game.menus.panels[id].state, c.state);
    EXPECT_EQ(game.run.stageIndex, 4);
}

// The same label sits on a different row in each mode's panel. Only PREVIOUS and NEXT keep the
// panel Open and the scene at Play; every other item starts it Closing.
INSTANTIATE_TEST_SUITE_P(Items, PauseItem,
                         testing::Values(ItemCase{TimeTrial, 4, true, StageIntro, Closing},  // TRY AGAIN
                                         ItemCase{TimeTrial, 6, true, Title, Closing},       // END GAME
                                         ItemCase{TimeTrial, 9, true, Play, Closing},        // CANCEL
                                         ItemCase{FreeMode, 3, false, StageIntro, Closing},  // TRY AGAIN
                                         ItemCase{FreeMode, 5, false, Title, Closing},       // END GAME
                                         ItemCase{FreeMode, 16, true, Play, Open},           // PREVIOUS
                                         ItemCase{FreeMode, 18, true, Play, Open},           // NEXT
                                         ItemCase{FreeMode, 24, false, Play, Closing}));     // CANCEL

TEST_F(PausePanels, TheStageSelectStepsOneStagePerPressAndGoesThere)
{
    PauseIn(FreeMode);
    // holdFrames counts every frame the button stays down, including the one HoldOn runs.
    struct Step {
        int row;
        int holdFrames;
        int32_t preview;
    };
    // From the first stage back to the fiftieth and on again.
    for (const Step s : {Step{16, 1, 49}, Step{18, 1, 0}, Step{18, 5, 1}, Step{18, 1, 2}}) {
        ASSERT_TRUE(HoldOn(StageSelect, s.row));
        // The loop starts at 1 because HoldOn's own frame is the first. A holdFrames of 5
        // therefore adds four more frames.
        for (int frame = 1; frame < s.holdFrames; ++frame)
            ASSERT_TRUE(Frame());
        // Releasing and running a frame means each step begins with the button up, so the next
        // HoldOn is a new press.
        ReleaseLeft();
        ASSERT_TRUE(Frame());
        EXPECT_EQ(game.menus.previewStage, s.preview);
        EXPECT_TRUE(TextOn(StageSelect, 17, 2)) << "the stage number";
    }
    // Row 21 takes play to the previewed stage, 2. The scene goes to StageIntro at phase 0 and the
    // panel starts closing.
    ASSERT_TRUE(HoldOn(StageSelect, 21));
    EXPECT_EQ(game.run.stageIndex, 2);
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.phase, 0);
    EXPECT_EQ(game.menus.panels[StageSelect].state, Closing);
}

TEST_F(PausePanels, CancelGivesBackTheMusicOfThePlay)
{
    // infiniteTimer decides which music belongs to the play: 0 means the stage music, 500 the
    // infinite music. The other track must stay silent after CANCEL.
    struct Case {
        PlayMode mode;
        int32_t infiniteTimer;
        SoundId music;
        SoundId other;
    };
    for (const Case c : {Case{TimeTrial, 0, SoundStageMusic, SoundInfiniteMusic},
                         Case{TimeTrial, 500, SoundInfiniteMusic, SoundStageMusic},
                         Case{FreeMode, 0, SoundStageMusic, SoundInfiniteMusic},
                         Case{FreeMode, 500, SoundInfiniteMusic, SoundStageMusic}}) {
        SCOPED_TRACE(testing::Message() << c.mode << ", " << c.infiniteTimer);
        EnterStage(0, c.mode);
        game.stage.infiniteTimer = c.infiniteTimer;
        // The music is started by hand so that something is playing when the pause comes.
        RestartSound(c.music, 1);
        ASSERT_TRUE(Frame());
        ASSERT_TRUE(Playing(c.music));
        PressKey(kPauseKey);
        const PanelId id = c.mode == TimeTrial ? Pause : StageSelect;
        ASSERT_TRUE(UntilOpen(id));
        // Something that starts the music while the panel is open is silenced again.
        RestartSound(c.music, 1);
        ASSERT_TRUE(Frame());
        EXPECT_FALSE(Playing(c.music));
        // CANCEL is row 9 on Pause and row 24 on StageSelect, as in the Items table.
        ASSERT_TRUE(HoldOn(id, c.mode == TimeTrial ? 9 : 24));
        ReleaseLeft();
        // Checked straight after the release, before UntilClosed, so the music is already back
        // while the panel is still closing.
        EXPECT_TRUE(Playing(c.music));
        EXPECT_FALSE(Playing(c.other));
        ASSERT_TRUE(UntilClosed(id));
        // Stops and rewinds the track so that the next case starts from silence.
        SonaraStopRewind(c.music);
    }
}

TEST_F(PausePanels, ThePaddleStaysWhereTheGameWasPaused)
{
    for (const PlayMode mode : {TimeTrial, FreeMode}) {
        SCOPED_TRACE(mode);
        const PanelId id = PauseIn(mode, 0, {200, 400});
        // The frame before the pause put the paddle under the mouse at x 200.
        ASSERT_EQ(game.stage.paddleX, 200);
        // The player wanders off and clicks "CANCEL", at x 256.
        MoveMouse(600, 30);
        ASSERT_TRUE(Frame());
        ASSERT_TRUE(ClickItem(id, mode == TimeTrial ? 9 : 24));
        // Waits for Closed, not just Closing, because the cursor is checked once the panel is
        // fully gone.
        ASSERT_TRUE(FramesUntil([id] { return game.menus.panels[id].state == Closed; }));
        int x = 0, y = 0;
        // The cursor is back at (200, 400), where the game was paused. It is at neither (600, 30)
        // nor the CANCEL item.
        GetCursorPosition(&x, &y);
        EXPECT_EQ(x, 200);
        EXPECT_EQ(y, 400);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(game.stage.paddleX, 200) << "the first frame of play reads the cursor put back";
    }
}

TEST_F(PausePanels, AfterEndGameThePauseFinishesOverTheNextRunsStage)
{
    // Stage 3, with the mouse at (150, 420) when the pause opens. That position is expected back
    // at the very end.
    PauseIn(TimeTrial, 3, {150, 420});
    ASSERT_TRUE(ClickItem(Pause, 6));
    ASSERT_EQ(game.scene, Title);
    // A copy of the closing panel, compared again after twenty frames on the title to show it did
    // not move on there.
    const Panel left = game.menus.panels[Pause];
    ASSERT_EQ(left.state, Closing);
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(Frame());
        ASSERT_TRUE(FrameBlits().empty()) << "not drawn over the title";
    }
    EXPECT_EQ(game.menus.panels[Pause], left) << "nor does it shrink there";

    // The mouse is moved away first, so the final check shows the cursor returns to where the
    // pause happened, not to where it was last.
    MoveMouse(400, 100);
    EnterStage(0, TimeTrial);
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(FrameBlits().empty()) << "it shrinks over the new stage";
    ASSERT_TRUE(UntilClosed(Pause));
    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 420);
}

}  // namespace
