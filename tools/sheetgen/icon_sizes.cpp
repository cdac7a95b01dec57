#include "icon_sizes.h"

#include <algorithm>

namespace {

// How much of source pixel `from` (of `count`) falls into target pixel `to` (of
// `size`), on a grid of count x size steps where a source pixel is `size` steps
// wide and a target pixel `count` steps wide.
int Overlap(int from, int to, int count, int size)
{
    const int start = std::max(from * size, to * count);
    const int end = std::min((from + 1) * size, (to + 1) * count);
    return std::max(0, end - start);
}

}  // namespace

RgbaImage ScaleIcon(const Image& icon, const Palette& palette, int size)
{
    RgbaImage scaled;
    scaled.width = size;
    scaled.height = size;
    scaled.pixels.reserve(static_cast<size_t>(size) * size * 4);
    const int area = icon.width * icon.height;  // steps a target pixel covers
    for (int ty = 0; ty < size; ++ty) {
        for (int tx = 0; tx < size; ++tx) {
            // Colours weighted by their coverage, opaque pixels only.
            long red = 0, green = 0, blue = 0, covered = 0;
            for (int sy = 0; sy < icon.height; ++sy) {
                const int wy = Overlap(sy, ty, icon.height, size);
                for (int sx = 0; wy != 0 && sx < icon.width; ++sx) {
                    const int weight = wy * Overlap(sx, tx, icon.width, size);
                    const uint8_t index = icon.at(sx, sy);
                    if (weight == 0 || index == kKey)
                        continue;
                    const Rgb& c = palette.colours[index];
                    red += weight * c.r;
                    green += weight * c.g;
                    blue += weight * c.b;
                    covered += weight;
                }
            }
            const long half = covered / 2;
            const auto channel = [&](long sum) { return static_cast<uint8_t>(covered ? (sum + half) / covered : 0); };
            scaled.pixels.insert(scaled.pixels.end(), {channel(red), channel(green), channel(blue),
                                                       static_cast<uint8_t>((covered * 255 + area / 2) / area)});
        }
    }
    return scaled;
}
