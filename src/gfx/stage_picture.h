#pragma once
#include <cstdint>

// A stage shown small, as the stage select and the ranking screen show it: the
// near-white background and one 16 x 8 block for each cell of its picture.

// Stage s (0..49) read from the "DATA" picture on every call, drawn with its
// top-left corner at (left, top); 240 x 208 pixels.
void DrawStagePicture(int stage, int left, int top);
// The stage-picture block (0..12) for a colour of "DATA", or -1 for none (white,
// and any colour not in the table).
int MiniBlockOfColor(uint32_t color);
