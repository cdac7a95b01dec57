/*
 * Carries out a player's actions through ScreenWatch's timed frames. It launches to the title,
 * clicks title lines, panel items and name grid cells, and waits on scene or panel state.
 */
#include "support/player_path.h"

#include <algorithm>

void PlayerPath::Launch()
{
    ASSERT_EQ(Start(), -1);
    ReachTitle();
}

void PlayerPath::Relaunch()
{
    QuitWithEscape();
    ASSERT_EQ(StartAgain(), -1);
    ReachTitle();
}

bool PlayerPath::ChooseOnTitle(int y) { return game.scene == Title && Click(kTitleX, y); }

bool PlayerPath::ChooseItem(PanelId id, int row)
{
    // Items are clicked only once the panel is fully open. The result is false if the frame limit
    // runs out or the loop ends first.
    if (!FramesUntil([id] { return FullyOpen(id); }))
        return false;
    const CursorPoint at = ItemPoint(id, row);
    return Click(at.x, at.y);
}

bool PlayerPath::TypeName(const char* name)
{
    for (const char* c = name; *c != 0; ++c) {
        // A space goes to the SPACE button, and any other character goes to its grid cell. For
        // example, 'A' is offset 33, which is column 1, row 1, centre (59, 312).
        const bool typed = *c == ' ' ? Click(320, kSpaceY) : Click(NameCellX(*c), NameCellY(*c));
        if (!typed)
            return false;
    }
    return true;
}

void PlayerPath::StartRun(int modeRow, const char* name)
{
    ASSERT_TRUE(ChooseOnTitle(kGameStartY));
    ASSERT_TRUE(ChooseItem(ModeSelect, modeRow));
    ASSERT_EQ(game.scene, NameEntry);
    ASSERT_TRUE(TypeName(name));
    // OK is held for one frame. The intro is checked before the release reaches the game.
    MoveMouse(320, kOkY);
    HoldLeft();
    ASSERT_TRUE(Frame());
    ReleaseLeft();
    ASSERT_EQ(game.scene, StageIntro);
}

bool PlayerPath::UntilPlay()
{
    return FramesUntil([] { return game.scene == Play; });
}

bool PlayerPath::UntilClosed(PanelId id)
{
    return FramesUntil([id] { return game.menus.panels[id].state == Closed; });
}

bool PlayerPath::Drew(int x, int y, const SurfaceRect& rect) const
{
    return std::find(blits_.begin(), blits_.end(), BlitRecord{x, y, rect}) != blits_.end();
}
