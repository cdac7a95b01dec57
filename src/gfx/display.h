#pragma once
// The game's display: a 640 x 480 picture of palette indices, drawn by copies
// from the sprite sheet, cleared and presented once per frame.
#include "platform/display_device.h"

struct DisplayObjects {
    DisplayDevice* device = nullptr;
    Surface* primary = nullptr;
    Surface* backBuffer = nullptr;
    DisplayPalette* palette = nullptr;
    Surface* spriteSheet = nullptr;
    PaletteEntry paletteTable[256] = {};  // colours last loaded from the sheet
};

extern DisplayObjects display;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

int CreateDisplay(int width, int height, int sheetWidth, int sheetHeight);
int LoadSpriteSheet(const char* name, int width, int height);
void RestoreSurfaces();
void ReleaseDisplay();
void ClearBackBuffer();
void FlipDisplay();
// Copies a sheet rectangle to the back buffer with the key colour; no clipping.
void BlitSprite(int x, int y, const SurfaceRect& rect);
