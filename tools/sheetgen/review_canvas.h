#pragma once
// RGB canvases for the review pictures, and copying sheet sprites and text onto them.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/sheet_layout.h"
#include "sheet_image.h"

struct Canvas {
    int width, height;
    std::vector<uint8_t> rgb;

    Canvas(int w, int h, Rgb fill);
    void put(int x, int y, Rgb c);
    bool save(const std::string& path) const;
};

// Copies a sheet rectangle at the given scale; key pixels are left as they are.
void Blit(Canvas& canvas, const Image& sheet, const Palette& palette, const SurfaceRect& r, int dx, int dy, int scale);
// Sets a line with the game's rule: each glyph is w + 2 wide, the pen advances w - 1.
void DrawLine(Canvas& canvas, const Image& sheet, const Palette& palette, const std::string& text, int x, int y,
              int font, int scale);
// The game's measure of a line: 1 + the sum of (w - 1).
int LineWidth(const std::string& text);
