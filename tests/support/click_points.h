#pragma once
// Where a player clicks: the title's menu lines, the name entry's grid and
// buttons, a panel's items, and when a panel has opened far enough to take them.
#include "state/game_state.h"

// The middles of the title's three menu bands, whose lines span the whole width.
constexpr int kGameStartY = 296, kRankingY = 328, kOptionsY = 360;
constexpr int kTitleX = 10;  // left of every panel of the title
// The name entry's buttons, each a band across the screen.
constexpr int kSpaceY = 360, kBackSpaceY = 392, kOkY = 440;
// The mode select's items.
constexpr int kTimeTrialRow = 4, kFreeModeRow = 6;

// The middle of the name entry's grid cell that types `ch`.
constexpr int NameCellX(char ch) { return 32 + 18 * ((ch - 32) % 32) + 9; }
constexpr int NameCellY(char ch) { return 288 + 16 * ((ch - 32) / 32) + 8; }

// The middle of item row `row`'s band.
inline CursorPoint ItemPoint(PanelId id, int row)
{
    const Panel& p = game.menus.panels[id];
    return CursorPoint{8 * p.col + 4 * p.cols, 16 * (p.row + row) + 8};
}

inline bool FullyOpen(PanelId id)
{
    const Panel& p = game.menus.panels[id];
    return p.state == Open && p.halfWidth == 4 * p.cols - 8 && p.halfHeight == 8 * p.rows - 8;
}
