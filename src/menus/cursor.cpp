/*
 * Draws the cursor sprite through DrawSprite, so the edge rule applies.
 */
#include "menus/cursor.h"

#include "gfx/sheet_layout.h"
#include "gfx/text.h"

void DrawCursor(int x, int y) { DrawSprite(x, y, kCursor); }
