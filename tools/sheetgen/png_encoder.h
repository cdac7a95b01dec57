#pragma once
// PNG files of 8-bit RGBA pixels, written by our own small deflate (fixed
// codes, matches one pixel or one row back), so the same pixels always give
// the same bytes, whatever the machine.
#include <cstdint>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // red, green, blue, alpha; rows top first
};

std::vector<uint8_t> EncodePng(const RgbaImage& image);
