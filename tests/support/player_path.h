#pragma once
// A game played only the way a person plays it, from the title: the mouse, its
// buttons and the keys, and waits for what the screen shows. The helpers know
// where the screens put their lines, items and grid cells; no scene is set by hand.
#include "state/game_state.h"
#include "support/click_points.h"
#include "support/screen_watch.h"

class PlayerPath : public ScreenWatch {
protected:
    // Each test starts the game itself, once its files are laid out.
    void StartUp() override {}

    // Start-up and the loading screen, up to the title's first frame.
    void Launch();
    // Esc, then the program started again in the same folder, up to the title.
    void Relaunch();

    // Clicks a title line (kGameStartY, ...) where no panel covers it.
    bool ChooseOnTitle(int y);
    // Waits until the panel has opened, then clicks its item row.
    bool ChooseItem(PanelId id, int row);
    // Types on the name entry's grid; a space with "SPACE".
    bool TypeName(const char* name);
    // Title, "GAME START", the mode, the name typed after the saved one, "OK":
    // ends on the first frame of stage 1's intro.
    void StartRun(int modeRow, const char* name);
    // The intro's frames, up to the first frame of play.
    bool UntilPlay();
    // Frames until the panel is closed again.
    bool UntilClosed(PanelId id);
    // Whether the logged frame drew this sheet rectangle at (x, y).
    bool Drew(int x, int y, const SurfaceRect& rect) const;
};
