/*
 * Builds, reads and writes the tool's palette-indexed images. ReadPalette parses the text palette
 * into colours and a name map that PaletteIndex looks up, and MakeImage and Paste build images
 * with kKey as the transparent index. EncodeBmp writes an image and its 256-colour table as an
 * 8-bit bottom-up BMP, ReadBmp reads such a file back, and WriteFile stores the bytes. Fail prints
 * a message and ends the process with status 1, so callers of ReadPalette and PaletteIndex never
 * get a result for bad input.
 */
#include "sheet_image.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

void Fail(const std::string& message)
{
    std::fprintf(stderr, "sheetgen: %s\n", message.c_str());
    std::exit(1);
}

Image MakeImage(int width, int height, uint8_t fill)
{
    Image image;
    image.width = width;
    image.height = height;
    // The count is computed in size_t, so width * height cannot overflow int.
    image.pixels.assign(static_cast<size_t>(width) * height, fill);
    return image;
}

void Paste(Image& dst, const Image& src, int x, int y)
{
    // No bounds check: the caller must keep src wholly inside dst.
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx)
            if (src.at(sx, sy) != kKey)
                dst.at(x + sx, y + sy) = src.at(sx, sy);
}

Palette ReadPalette(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    Palette palette;
    std::string line;
    // Blank and comment lines are counted too, so the message names the file's real line.
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int index, r, g, b;
        std::string name;
        // Fields after the name are ignored, and each value must lie in 0..255.
        if (!(fields >> index >> r >> g >> b >> name) || index < 0 || index > 255 || r < 0 || r > 255 || g < 0
            || g > 255 || b < 0 || b > 255)
            Fail(path + ":" + std::to_string(lineNo) + ": expected index red green blue name");
        // A repeated index takes the later colour, and a repeated name maps to the later index.
        palette.colours[index] = {uint8_t(r), uint8_t(g), uint8_t(b)};
        palette.names[name] = uint8_t(index);
    }
    return palette;
}

uint8_t PaletteIndex(const Palette& palette, const std::string& name)
{
    auto it = palette.names.find(name);
    if (it == palette.names.end())
        Fail("unknown palette entry '" + name + "'");
    return it->second;
}

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get32(const std::vector<uint8_t>& in, size_t at)
{
    // Little-endian; the top byte is widened to uint32_t first, so the shift by 24 stays unsigned.
    return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | uint32_t(in[at + 3]) << 24;
}

// BMP rows are padded to a multiple of 4 bytes; e.g. width 13 gives 16.
int RowStride(int width) { return (width + 3) & ~3; }

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& image, const Palette& palette)
{
    // 14-byte file header, 40-byte info header, and 256 colour entries of 4 bytes each.
    const uint32_t headerBytes = 14 + 40 + 256 * 4;
    const uint32_t dataBytes = uint32_t(RowStride(image.width)) * image.height;
    std::vector<uint8_t> out;
    out.reserve(headerBytes + dataBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headerBytes + dataBytes);
    // The two 16-bit reserved fields, written as one zero.
    Put32(out, 0);
    Put32(out, headerBytes);
    Put32(out, 40);
    Put32(out, uint32_t(image.width));
    Put32(out, uint32_t(image.height));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // BI_RGB
    Put32(out, dataBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    // 256 colours used; 0 important colours means all of them.
    Put32(out, 256);
    Put32(out, 0);
    // Colour table entries are stored blue, green, red, then a zero byte.
    for (const Rgb& c : palette.colours) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // The bottom row is written first, to match the positive height.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x)
            out.push_back(image.at(x, y));
        for (int pad = image.width; pad < RowStride(image.width); ++pad)
            out.push_back(0);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool ReadBmp(const std::string& path, Image& image, Palette& palette)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as empty and fails the size test below.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const uint32_t dataAt = Get32(bytes, 10);
    const int width = int(Get32(bytes, 18));
    const int height = int(Get32(bytes, 22));
    // Bits per pixel is the 16-bit field at offset 28.
    const int bits = bytes[28] | bytes[29] << 8;
    const uint32_t infoSize = Get32(bytes, 14);
    // Rejects files too short for all padded rows, and a colour table that would run into the
    // pixel data; top-down BMPs carry a negative height and fail height <= 0.
    if (bits != 8 || width <= 0 || height <= 0 || bytes.size() < dataAt + size_t(RowStride(width)) * height
        || 14 + infoSize + 256 * 4 > dataAt)
        return false;
    for (int i = 0; i < 256; ++i) {
        // The colour table follows the info header, whose size is taken from the file.
        const size_t at = 14 + infoSize + 4 * size_t(i);
        palette.colours[i] = {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
    image = MakeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = bytes[dataAt + size_t(height - 1 - y) * RowStride(width) + x];
    return true;
}
