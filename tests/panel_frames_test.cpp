// Every panel open over its scene, saved as PNG files (build/frames/panel_*.png)
// for a person to look at: the frames, the texts and their lit colour, the slider,
// the marker and the stage preview.
#include <gtest/gtest.h>

#include "support/panel_game.h"

namespace {

class PanelFrames : public PanelGame {
protected:
    void Save(const char* name) { EXPECT_TRUE(SaveFrame(std::string("panel_") + name)) << name; }
    void ShowAt(PanelId id, int row)
    {
        OpenPanel(id);
        ASSERT_TRUE(UntilOpen(id));
        const CursorPoint at = ItemPoint(id, row);
        MoveMouse(at.x + 30, at.y);
        ASSERT_TRUE(Frame());
    }
};

TEST_F(PanelFrames, TitlePanels)
{
    OpenPanel(Options);
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    Save("options_growing");
    ShowAt(Options, 4);
    Save("options");
    ShowAt(Volume, 8);
    Save("volume");
    ASSERT_TRUE(ClickItem(Volume, 11));
    ASSERT_TRUE(UntilClosed(Volume));
    ShowAt(ResetData, 6);
    Save("reset_data");
    ASSERT_TRUE(ClickItem(ResetData, 9));
    ASSERT_TRUE(UntilClosed(ResetData));
    ShowAt(BrokenBlocks, 8);
    Save("broken_blocks");
    ASSERT_TRUE(ClickItem(BrokenBlocks, 11));
    ASSERT_TRUE(UntilClosed(BrokenBlocks));
    ASSERT_TRUE(ClickItem(Options, 11));
    ASSERT_TRUE(UntilClosed(Options));

    ShowAt(ModeSelect, 4);
    Save("mode_select");
    ASSERT_TRUE(ClickItem(ModeSelect, 6));
    ASSERT_TRUE(UntilOpen(Message));
    ShowAt(Message, 5);
    Save("message");
}

TEST_F(PanelFrames, PausePanelsOverAStage)
{
    EnterStage(4, TimeTrial);
    MoveMouse(200, 400);
    ASSERT_TRUE(Frame());
    PressKey('P');
    ASSERT_TRUE(UntilOpen(Pause));
    MoveMouse(290, 16 * (9 + 9) + 8);
    ASSERT_TRUE(Frame());
    Save("pause");
    ASSERT_TRUE(ClickItem(Pause, 9));
    ASSERT_TRUE(UntilClosed(Pause));

    EnterStage(4, FreeMode);
    PressKey('P');
    ASSERT_TRUE(UntilOpen(StageSelect));
    MoveMouse(300, 16 * (1 + 18) + 8);
    ASSERT_TRUE(Frame());
    Save("stage_select");
}

}  // namespace
