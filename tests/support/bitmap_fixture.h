#pragma once
// Small device-independent bitmaps built in the test.
#include <cstdint>
#include <functional>
#include <vector>

struct BitmapShape {
    int width = 4;
    int height = 3;
    int bitCount = 8;  // 4 or 8
    bool bottomUp = true;
    bool fileHeader = true;            // a .bmp file rather than a bare DIB
    int colorCount = 256;              // entries in the colour table
    const uint32_t* colors = nullptr;  // the table as 0xRRGGBB; nullptr: the pattern below
};

// Unless the shape brings its table, colour i is (i, 255 - i, i / 2); pixel(x, y)
// gives the index at top-left coordinates.
std::vector<uint8_t> MakeBitmap(const BitmapShape& shape, const std::function<int(int x, int y)>& pixel);
