/*
 * Builds a bitmap's bytes in memory from a BitmapShape and a callback that gives each pixel's
 * colour index. Put32 and Put16 write fields little-endian, in this order: an optional 14-byte
 * file header, the 40-byte info header, the colour table, then padded pixel rows.
 */
#include "support/bitmap_fixture.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

std::vector<uint8_t> MakeBitmap(const BitmapShape& shape, const std::function<int(int x, int y)>& pixel)
{
    // Rows are padded to a multiple of 4 bytes: width 5 gives (20 + 31) / 32 * 4 = 4 bytes at 4
    // bits, and 8 bytes at 8 bits.
    const int stride = ((shape.width * shape.bitCount + 31) / 32) * 4;
    const uint32_t tableSize = 4u * shape.colorCount;
    const uint32_t pixelOffset = 14 + 40 + tableSize;
    std::vector<uint8_t> out;
    if (shape.fileHeader) {
        out.push_back('B');
        out.push_back('M');
        Put32(out, pixelOffset + stride * shape.height);
        Put32(out, 0);
        Put32(out, pixelOffset);
    }
    Put32(out, 40);
    Put32(out, shape.width);
    // A negative height marks top-down row order.
    Put32(out, shape.bottomUp ? shape.height : -shape.height);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(shape.bitCount));
    Put32(out, 0);
    Put32(out, stride * shape.height);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, shape.colorCount);
    Put32(out, 0);
    for (int i = 0; i < shape.colorCount; ++i) {
        const uint32_t color =
            shape.colors ? shape.colors[i] : (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | (i / 2);
        out.push_back(static_cast<uint8_t>(color));        // blue
        out.push_back(static_cast<uint8_t>(color >> 8));   // green
        out.push_back(static_cast<uint8_t>(color >> 16));  // red
        out.push_back(0);
    }
    for (int row = 0; row < shape.height; ++row) {
        // Rows are written in file order. For bottom-up files the first row written is y = height
        // - 1, so pixel always receives top-left coordinates.
        const int y = shape.bottomUp ? shape.height - 1 - row : row;
        std::vector<uint8_t> bytes(stride, 0);
        for (int x = 0; x < shape.width; ++x) {
            const int index = pixel(x, y);
            if (shape.bitCount == 8)
                bytes[x] = static_cast<uint8_t>(index);
            else
                bytes[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}
