/*
 * Fills the fragment table for every block type and piece, entry kPiecesPerBlock * k + p.
 */
#include "stageflow/fragments.h"

#include "gfx/sheet_layout.h"
#include "state/game_state.h"

void BuildFragmentTable()
{
    for (int k = 0; k < kBlockTypeCount; ++k) {
        for (int p = 0; p < kPiecesPerBlock; ++p)
            game.fragmentRects[kPiecesPerBlock * k + p] = FragmentRect(k, p);
    }
}
