#pragma once

// The mouse cursor with its top-left corner (its tip) at (x, y), the position the
// caller read; nothing when it would reach past the screen's edge.
void DrawCursor(int x, int y);
