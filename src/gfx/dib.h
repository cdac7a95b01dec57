#pragma once
// Reading device-independent bitmaps (4- and 8-bit, either row order) in place.
#include <cstddef>
#include <cstdint>

struct DibImage {
    int width = 0;
    int height = 0;                       // rows, always positive
    int bitCount = 0;                     // 4 or 8
    int colorCount = 0;                   // entries of the colour table
    const uint8_t* colorTable = nullptr;  // blue, green, red, reserved per entry
    const uint8_t* pixels = nullptr;      // first stored row
    int stride = 0;                       // bytes per stored row
    bool bottomUp = true;                 // stored rows run from the bottom of the picture
};

// Accepts a bitmap file ("BM" header first) or a bare DIB. 0 for anything
// malformed or truncated; then nothing past `size` is ever read.
int DecodeDib(const uint8_t* bytes, size_t size, DibImage* out);

// Colour-table index of the pixel (x, y), y counted from the top.
int DibPixelIndex(const DibImage& image, int x, int y);
