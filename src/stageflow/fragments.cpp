#include "stageflow/fragments.h"

#include "shell/game_state.h"

void BuildFragmentTable()
{
    for (int k = 0; k < kBlockImageCount; ++k) {
        for (int p = 0; p < kPiecesPerBlock; ++p) {
            const int left = 32 * k + 4 * (p % 8);
            const int top = 176 + 4 * (p / 8);
            game.fragmentRects[kPiecesPerBlock * k + p] = SurfaceRect{left, top, left + 4, top + 4};
        }
    }
}
