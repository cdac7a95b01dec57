#pragma once
// The head-up display right of the playfield: stage, times and best times, the
// ball stock, the item timers, the frame rate and the version.

void DrawSidePanel();
