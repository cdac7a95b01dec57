#pragma once
// Can every block of a stage be broken by a ball that comes up from the open bottom?
#include <vector>

#include "stage_source.h"

struct GridCell {
    int row;
    int column;
};

// The counted blocks that no ball can ever touch in a way that breaks them, in
// row-major order. Empty for a stage that can be cleared.
std::vector<GridCell> UnreachableBlocks(const Stage& stage);

int CountedBlocks(const Stage& stage);
