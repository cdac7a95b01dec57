#pragma once
// Palette-indexed images and the 8-bit BMP files they are stored in.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gfx/sheet_layout.h"

constexpr uint8_t kKey = kSheetKeyIndex;  // transparent colour of every sprite
constexpr uint8_t kInk = 255;             // (4, 4, 4): cleared background and font outline

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

struct Palette {
    std::array<Rgb, 256> colours{};
    std::map<std::string, uint8_t> names;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major, top row first

    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Image MakeImage(int width, int height, uint8_t fill = kKey);
// Copies src into dst at (x, y), skipping key pixels.
void Paste(Image& dst, const Image& src, int x, int y);

// Reads "index red green blue name" lines; exits with a message on a bad line.
Palette ReadPalette(const std::string& path);
// Looks a palette entry up by name; exits with a message if it is unknown.
uint8_t PaletteIndex(const Palette& palette, const std::string& name);

// Bottom-up 8-bit BMP with a full 256-entry colour table.
std::vector<uint8_t> EncodeBmp(const Image& image, const Palette& palette);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Reads such a BMP back (any 8-bit bottom-up BMP); returns false if it is not one.
bool ReadBmp(const std::string& path, Image& image, Palette& palette);

[[noreturn]] void Fail(const std::string& message);
