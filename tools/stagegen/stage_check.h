#pragma once
// Can every block of a stage be broken by a ball that comes up from the open bottom,
// and is there nowhere a ball comes to rest for ever?
#include <vector>

#include "stage_source.h"

struct GridCell {
    int row;
    int column;
};

// The counted blocks that no ball can ever touch in a way that breaks them, in
// row-major order. Empty for a stage that can be cleared.
std::vector<GridCell> UnreachableBlocks(const Stage& stage);

// Where a ball can come to rest on grey for ever: a one-cell notch between grey
// walls, or a row where a left or right arrow pushes it over a grey floor into a
// wall or an arrow pushing back (blocks in the way break and leave it there).
// The cell of the notch or of the arrow, in row-major order.
std::vector<GridCell> RestingTraps(const Stage& stage);

int CountedBlocks(const Stage& stage);
