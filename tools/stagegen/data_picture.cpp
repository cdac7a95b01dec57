/*
 * Builds the game's stage picture in memory as an uncompressed 4-bit BMP file. The pixel grid is
 * first filled with the frame colour. Each stage's cells are then painted into its slot with the
 * colour its block type has in the legend. Finally the file header, the info header, the 16-entry
 * colour table and the rows are written, bottom row first, two pixels per byte.
 */
#include "data_picture.h"

#include <array>

namespace {

// The standard 16-colour table, in its usual order.
constexpr std::array<std::array<uint8_t, 3>, 16> kColours = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};
constexpr uint8_t kFrameColour = 8;  // grey: no block is ever read from a frame line
// Bytes per stored row, rounded up to a multiple of 4. At 4 bits per pixel, 161 pixels are 644
// bits, and (644 + 31) / 32 * 4 = 84 bytes.
constexpr int kStride = (kPictureWidth * 4 + 31) / 32 * 4;

// Top-left pixel of stage s (0-based).
int StageLeft(int s) { return 16 * (s % 10) + 1; }
// Slots are 16 pixels apart across and 27 down, which leaves a 1-pixel frame line between
// neighbours. For stage index 13, x = 16 * 3 + 1 = 49 and y = 27 * 1 + 1 = 28.
int StageTop(int s) { return 27 * (s / 10) + 1; }

// Appends the lowest byte first, which is the little-endian order of BMP header fields.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeDataPicture(const std::vector<Stage>& stages)
{
    std::array<std::array<uint8_t, kPictureWidth>, kPictureHeight> pixels;
    for (auto& row : pixels)
        row.fill(kFrameColour);
    // Stages beyond kStageCount are ignored. Slots without a stage keep the frame colour.
    for (int s = 0; s < int(stages.size()) && s < kStageCount; ++s)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                pixels[StageTop(s) + r][StageLeft(s) + c] = uint8_t(KindOfType(stages[s].at(r, c))->colour);

    // The header is 14 + 40 + 64 = 118 bytes, and the pixel data is 84 * 136 = 11424 bytes.
    const uint32_t headerBytes = 14 + 40 + 16 * 4, dataBytes = kStride * kPictureHeight;
    std::vector<uint8_t> out = {'B', 'M'};
    Put(out, headerBytes + dataBytes, 4);
    Put(out, 0, 4);
    Put(out, headerBytes, 4);
    Put(out, 40, 4);
    Put(out, kPictureWidth, 4);
    Put(out, kPictureHeight, 4);  // positive: bottom-up
    Put(out, 1, 2);
    Put(out, 4, 2);
    Put(out, 0, 4);  // no compression
    Put(out, dataBytes, 4);
    Put(out, 2835, 4);  // 72 dpi
    Put(out, 2835, 4);
    Put(out, 16, 4);
    Put(out, 0, 4);
    for (const auto& rgb : kColours)
        out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0});
    for (int y = kPictureHeight - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < kPictureWidth; x += 2)
            out.push_back(uint8_t(pixels[y][x] << 4 | (x + 1 < kPictureWidth ? pixels[y][x + 1] : 0)));
        // Pads each row with zeros to the stride: 81 pixel bytes plus 3.
        out.resize(rowStart + kStride, 0);
    }
    return out;
}
