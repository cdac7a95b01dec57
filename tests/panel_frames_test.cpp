// Every panel open over its scene, saved as PNG files (build/frames/panel_*.png)
// for a person to look at: the frames, the texts and their lit colour, the slider,
// the marker and the stage preview.
#include <gtest/gtest.h>

#include "support/panel_game.h"

namespace {

class PanelFrames : public PanelGame {
protected:
    void Save(const char* name) { EXPECT_TRUE(SaveFrame(std::string("panel_") + name)) << name; }
    // The cursor a little right of the item's middle, so the lit text shows.
    bool PointAt(PanelId id, int row)
    {
        const CursorPoint at = ItemPoint(id, row);
        MoveMouse(at.x + 30, at.y);
        return Frame();
    }
};

TEST_F(PanelFrames, TitlePanels)
{
    MoveMouse(kTitleX, kOptionsY);
    HoldLeft();
    ASSERT_TRUE(Frame());
    ReleaseLeft();
    ASSERT_TRUE(Frame());
    Save("options_growing");
    ASSERT_TRUE(UntilOpen(Options));
    ASSERT_TRUE(PointAt(Options, 4));
    Save("options");

    struct Shot {
        PanelId id;
        int litRow;
        int closeRow;
        const char* name;
    };
    for (const Shot s : {Shot{Volume, 8, 11, "volume"}, Shot{ResetData, 6, 9, "reset_data"},
                         Shot{BrokenBlocks, 8, 11, "broken_blocks"}, Shot{Options, 11, 11, "options_close"},
                         Shot{ModeSelect, 4, 9, "mode_select"}}) {
        Show(s.id);
        ASSERT_TRUE(PointAt(s.id, s.litRow));
        Save(s.name);
        ASSERT_TRUE(ClickItem(s.id, s.closeRow));
        ASSERT_TRUE(UntilClosed(s.id));
    }

    Show(ModeSelect);
    ASSERT_TRUE(ClickItem(ModeSelect, 6));
    ASSERT_TRUE(UntilOpen(Message));
    ASSERT_TRUE(PointAt(Message, 5));
    Save("message");
}

TEST_F(PanelFrames, PausePanelsOverAStage)
{
    struct Shot {
        PlayMode mode;
        PanelId id;
        int litRow;
        int closeRow;
        const char* name;
    };
    for (const Shot s : {Shot{TimeTrial, Pause, 9, 9, "pause"}, Shot{FreeMode, StageSelect, 18, 24, "stage_select"}}) {
        EnterStage(4, s.mode);
        MoveMouse(200, 400);
        ASSERT_TRUE(Frame());
        PressKey('P');
        ASSERT_TRUE(UntilOpen(s.id));
        ASSERT_TRUE(PointAt(s.id, s.litRow));
        Save(s.name);
        ASSERT_TRUE(ClickItem(s.id, s.closeRow));
        ASSERT_TRUE(UntilClosed(s.id));
    }
}

}  // namespace
