#pragma once
// Where a player points at a panel's items, and when a panel has opened far
// enough to take them: the panels' fixed geometry as seen from outside.
#include "state/game_state.h"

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
