#pragma once
// Procedural shading with 8-shade palette ramps (shade 0 darkest, 7 lightest).
// Light comes from the upper left and the front, the same for every sprite.
#include <cstdint>

#include "sheet_image.h"

// Shade 1..7 of a surface with unit normal (nx, ny, nz), ny growing downward; dither
// (-0.5 .. 0.5) moves the rounding threshold.
int LitShade(double nx, double ny, double nz, double dither = 0.0);

// A sphere of the given radius centred in the size x size square at (left, top).
void DrawBall(Image& image, int left, int top, int size, double radius, uint8_t rampBase);
// A horizontal pill filling the rectangle, its ends rounded with radius height / 2.
void DrawCapsule(Image& image, int left, int top, int width, int height, uint8_t rampBase);
// A raised tile: dark rim, lit top-left bevel, shaded bottom-right bevel, flat face.
void DrawBevel(Image& image, int left, int top, int width, int height, uint8_t rampBase, int depth);
// Moves every pixel of a rectangle that lies in ramp `from` to the same shade of ramp `to`.
void SwapRamp(Image& image, int left, int top, int width, int height, uint8_t from, uint8_t to);
