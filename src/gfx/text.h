#pragma once
// Drawing from the sprite sheet: sprites under the whole-sprite edge rule, the
// proportional font in three colours, and the large digits.
#include "platform/display_device.h"

// Draws the sheet rectangle at (x, y) only if it lies wholly on the screen.
void DrawSprite(int x, int y, const SurfaceRect& rect);
// Covers the screen with a 16 x 16 tile, row by row.
void TileScreen(const SurfaceRect& tile);
// (x, y) is the top-left of the first glyph; colour 0 white, 1 cyan, 2 pink.
void DrawText(int x, int y, const char* text, int color);
// 1 + the sum of (w - 1) over the characters.
int TextWidth(const char* text);
// Centred on the screen: x = (640 - TextWidth) / 2.
void DrawCentredText(int y, const char* text, int color);
// Digits of colour 0 orange or 1 blue at y = 16 * row; every character advances 12.
void DrawDigits(int x, int row, const char* text, int color);
