// The pointer is kept in the window while a stage is played, and only then:
// the pause panels, the screens around a stage and the title let it go.
#include <gtest/gtest.h>

#include "support/panel_game.h"

namespace {

constexpr int32_t kPauseKey = 'P';

class CursorConfinement : public PanelGame, public testing::WithParamInterface<PlayMode> {
protected:
    // Runs frames through the scene, none of which may keep the pointer.
    bool FreeThroughout(int32_t scene)
    {
        if (!FramesUntil([scene] { return game.scene == scene; }))
            return false;
        return FramesUntil([scene] {
            if (game.scene != scene)
                return true;
            EXPECT_FALSE(HeadlessCursorConfined());
            return false;
        });
    }
};

TEST_P(CursorConfinement, OnlyWhileAStageIsPlayedWithNoPanelOpen)
{
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(HeadlessCursorConfined()) << "the title";
    const PlayMode mode = GetParam();
    const PanelId id = mode == TimeTrial ? Pause : StageSelect;
    EnterStage(0, mode);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(HeadlessCursorConfined());

    PressKey(kPauseKey);
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(HeadlessCursorConfined()) << "from the frame the panel opens in";
    ASSERT_TRUE(UntilOpen(id));
    EXPECT_FALSE(HeadlessCursorConfined());
    ASSERT_TRUE(ClickItem(id, mode == TimeTrial ? 9 : 24));  // CANCEL
    EXPECT_EQ(game.menus.panels[id].state, Closing);
    EXPECT_FALSE(HeadlessCursorConfined()) << "while the panel closes";
    ASSERT_TRUE(UntilClosed(id));
    EXPECT_TRUE(HeadlessCursorConfined()) << "play goes on";

    PressKey(kPauseKey);
    ASSERT_TRUE(UntilOpen(id));
    ASSERT_TRUE(ClickItem(id, mode == TimeTrial ? 4 : 3));  // TRY AGAIN
    ASSERT_TRUE(FreeThroughout(StageIntro));
    ASSERT_EQ(game.scene, Play);
    EXPECT_TRUE(HeadlessCursorConfined()) << "the stage again";

    PressKey(kPauseKey);
    ASSERT_TRUE(UntilOpen(id));
    ASSERT_TRUE(ClickItem(id, mode == TimeTrial ? 6 : 5));  // END GAME
    ASSERT_TRUE(FramesUntil([] { return game.scene == Title; }));
    EXPECT_FALSE(HeadlessCursorConfined()) << "back at the title";
}

INSTANTIATE_TEST_SUITE_P(Modes, CursorConfinement, testing::Values(TimeTrial, FreeMode));

}  // namespace
