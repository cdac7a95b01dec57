/*
 * Decodes an uncompressed 4- or 8-bit device-independent bitmap without copying it. DecodeDib
 * checks the headers and every size against the input, then fills a DibImage whose colour table
 * and pixel pointers point straight into the caller's bytes, so those bytes must outlive the
 * image. DibPixelIndex reads one pixel through those pointers, counting rows from the top whatever
 * the stored order. It does no bounds checks of its own, so callers keep x below width and y below
 * height.
 */
#include "gfx/dib.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Little-endian; the top byte is widened to uint32_t before the shift by 24, so a set high bit
// does not land in the sign bit of an int.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

int DecodeDib(const uint8_t* bytes, size_t size, DibImage* out)
{
    if (bytes == nullptr || out == nullptr)
        return 0;
    const uint8_t* info = bytes;
    size_t infoSize = size;
    size_t pixelOffset = 0;  // from the file header; 0 = right after the colour table
    // The 14-byte file header is optional; its pixel offset at byte 10 counts from the start of
    // the file, not from the info header.
    if (size >= kFileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M') {
        pixelOffset = Read32(bytes + 10);
        info += kFileHeaderSize;
        infoSize -= kFileHeaderSize;
    }
    if (infoSize < kInfoHeaderSize)
        return 0;
    const uint32_t headerSize = Read32(info);
    const int32_t width = static_cast<int32_t>(Read32(info + 4));
    const int32_t height = static_cast<int32_t>(Read32(info + 8));
    const uint16_t planes = Read16(info + 12);
    const uint16_t bitCount = Read16(info + 14);
    const uint32_t compression = Read32(info + 16);
    const uint32_t colorsUsed = Read32(info + 32);
    // Headers longer than 40 bytes are accepted, and the colour table then starts at headerSize
    // rather than at 40.
    if (headerSize < kInfoHeaderSize || headerSize > infoSize || planes != 1 || compression != 0)
        return 0;
    if (bitCount != 4 && bitCount != 8)
        return 0;
    // A negative height marks top-down rows. The 16384 caps keep stride * rows small enough for
    // size_t and int arithmetic below.
    if (width <= 0 || width > 16384 || height == 0 || height < -16384 || height > 16384)
        return 0;
    const uint32_t maxColors = 1u << bitCount;
    // A colorsUsed of 0 means a full table: 256 entries at 8 bits, 16 at 4 bits.
    const uint32_t colorCount = colorsUsed == 0 ? maxColors : colorsUsed;
    if (colorCount > maxColors)
        return 0;
    const size_t tableOffset = headerSize;
    const size_t tableEnd = tableOffset + size_t{4} * colorCount;
    if (tableEnd > infoSize)
        return 0;

    const int rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of 4 bytes: width 9 at 4 bits is 36 bits, (36 + 31) / 32 = 2
    // words, so 8 bytes; width 7 at 8 bits also gives 8.
    const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    size_t pixelStart = tableEnd;
    // The file header's offset is measured from the file start, so 14 is taken off; an offset
    // pointing into the headers or colour table is refused.
    if (pixelOffset != 0) {
        if (pixelOffset < kFileHeaderSize + tableEnd)
            return 0;
        pixelStart = pixelOffset - kFileHeaderSize;
    }
    // The size is checked by subtracting from infoSize rather than adding to pixelStart, so no sum
    // can wrap past the bound.
    if (pixelStart > infoSize || stride * rows > infoSize - pixelStart)
        return 0;

    out->width = width;
    out->height = rows;
    out->bitCount = bitCount;
    out->colorCount = static_cast<int>(colorCount);
    out->colorTable = info + tableOffset;
    out->pixels = info + pixelStart;
    out->stride = static_cast<int>(stride);
    out->bottomUp = height > 0;
    return 1;
}

int DibPixelIndex(const DibImage& image, int x, int y)
{
    // Bottom-up storage keeps the picture's top row last: y = 0 reads stored row height - 1.
    const int storedRow = image.bottomUp ? image.height - 1 - y : y;
    const uint8_t* row = image.pixels + static_cast<size_t>(storedRow) * image.stride;
    if (image.bitCount == 8)
        return row[x];
    // Two pixels share a byte, the even x in the high nibble: a byte 0xA3 gives 10 for x = 0 and 3
    // for x = 1.
    const uint8_t pair = row[x / 2];
    return (x % 2 == 0) ? pair >> 4 : pair & 15;
}
