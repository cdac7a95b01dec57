#pragma once
// Where the pieces of a broken block come from: each block image cut into
// 32 squares of 4 x 4, 8 across and 4 down.

// Fills game.fragmentRects; entry 32k + p is piece p of block image k.
void BuildFragmentTable();
