/*
 * Turns an RGBA image into PNG bytes. EncodePng puts filter byte 0 in front of each row, and
 * Deflate packs the rows into one fixed-code block through BitWriter. Deflate tries only matches 4
 * bytes back (one pixel) or one row back. The zlib wrapper adds its two-byte header and an
 * Adler-32 of the raw rows, and Chunk frames IHDR, IDAT and IEND, each with its length and a
 * CRC-32. Nothing is kept between calls, so the output depends only on the pixels.
 */
#include "png_encoder.h"

#include <algorithm>
#include <array>

namespace {

// Writes the bits of a deflate stream, least significant first.
class BitWriter {
public:
    // Packs the low `count` bits of value starting at bit 0, and appends a fresh byte whenever
    // used_ wraps to 0; e.g. Bits(1, 1) then Bits(1, 2) on an empty writer gives one byte 0b011.
    void Bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0)
                bytes.push_back(0);
            bytes.back() |= static_cast<uint8_t>(((value >> i) & 1) << used_);
            // used_ is the number of bits already filled in the last byte, kept modulo 8.
            used_ = (used_ + 1) & 7;
        }
    }
    // Huffman codes go most significant bit first.
    void Code(uint32_t code, int length)
    {
        // Sends the top bit of the `length`-bit code first, one bit at a time through Bits, while
        // extra bits sent straight through Bits go low bit first.
        for (int i = length - 1; i >= 0; --i)
            Bits((code >> i) & 1, 1);
    }
    std::vector<uint8_t> bytes;

private:
    int used_ = 0;
};

// The fixed literal/length code of deflate.
void Symbol(BitWriter& out, int symbol)
{
    // Fixed ranges: literals 0..143 take 8-bit codes from 0x30, 144..255 take 9-bit codes from
    // 0x190, 256..279 take 7-bit codes from 0, and 280..287 take 8-bit codes from 0xC0; e.g.
    // literal 65 becomes 0x71 in 8 bits.
    if (symbol < 144)
        out.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        out.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.Code(symbol - 256, 7);
    else
        out.Code(0xC0 + symbol - 280, 8);
}

// Length symbols 257..285 in order; the last one, 258, has no extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

// The last table entry whose base is at most `value`; its extra bits carry the rest.
template <size_t N>
int Slot(const std::array<int, N>& bases, int value)
{
    // upper_bound finds the first base greater than value, and one before it is the slot; e.g.
    // length 12 finds 13 at index 9, so slot 8 (base 11, one extra bit holding 1, symbol 265).
    return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) - 1;
}

void Match(BitWriter& out, int length, int distance)
{
    const int lengthSlot = Slot(kLengthBase, length);
    Symbol(out, 257 + lengthSlot);
    out.Bits(length - kLengthBase[lengthSlot], kLengthExtra[lengthSlot]);
    const int distanceSlot = Slot(kDistanceBase, distance);
    // Fixed-code distances are plain 5-bit codes, so they go through Code, top bit first.
    out.Code(distanceSlot, 5);
    // Distance slots 0..3 have no extra bits and slot d above them has d / 2 - 1; e.g. distance
    // 100 is slot 13 (base 97) with 5 extra bits holding 3.
    out.Bits(distance - kDistanceBase[distanceSlot], distanceSlot < 4 ? 0 : distanceSlot / 2 - 1);
}

// One fixed-code block. Pixel art repeats its last pixel and its last row, so
// only those two distances are tried.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data, int rowBytes)
{
    BitWriter out;
    out.Bits(1, 1);  // the last block
    out.Bits(1, 2);  // fixed codes
    const int size = static_cast<int>(data.size());
    for (int at = 0; at < size;) {
        int bestLength = 0;
        int bestDistance = 0;
        // 4 is one RGBA pixel back; rowBytes, which counts the filter byte, is the same column of
        // the previous row.
        for (const int distance : {4, rowBytes}) {
            // Skips distances that reach before the data start or past deflate's 32768-byte
            // window, so the first row gets no row matches.
            if (distance > at || distance > 32768)
                continue;
            int length = 0;
            // The match may overlap the bytes it copies, as deflate allows, so a run of equal
            // pixels repeats at distance 4 for up to 258 bytes.
            while (length < 258 && at + length < size && data[at + length] == data[at + length - distance])
                ++length;
            // On equal lengths the pixel distance is kept, because it is tried first.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        // Deflate lengths start at 3, so shorter matches are sent as literals.
        if (bestLength >= 3) {
            Match(out, bestLength, bestDistance);
            at += bestLength;
        } else {
            Symbol(out, data[at++]);
        }
    }
    // End-of-block symbol; the unused high bits of the last byte stay zero.
    Symbol(out, 256);
    return out.bytes;
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    // Big-endian, the byte order PNG and zlib fields use.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t Crc32(const uint8_t* bytes, size_t size)
{
    // Bitwise CRC-32 with the reflected polynomial 0xEDB88320; 0u - (crc & 1) is all ones when the
    // low bit is set and zero otherwise, which selects the XOR without a branch.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& bytes)
{
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : bytes) {
        // 65521 is the largest prime below 65536, the Adler-32 modulus; the sum runs over the
        // uncompressed rows.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    Put32(png, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length field.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, Crc32(png.data() + start, png.size() - start));
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image)
{
    // Each row starts with filter type 0: the bytes as they are.
    const int rowBytes = 1 + 4 * image.width;
    std::vector<uint8_t> rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        // The row start is y * width * 4 bytes in, so pixels must hold at least width * height * 4
        // bytes.
        const auto row = image.pixels.begin() + static_cast<size_t>(y) * image.width * 4;
        rows.insert(rows.end(), row, row + image.width * 4);
    }
    // zlib header: deflate with a 32K window and no preset dictionary; 0x7801 is divisible by 31,
    // as the header check requires.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    const std::vector<uint8_t> deflated = Deflate(rows, rowBytes);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    // The Adler-32 trails the deflate data, big-endian.
    Put32(zlib, Adler32(rows));

    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(image.width));
    Put32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}
