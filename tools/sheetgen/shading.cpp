#include "shading.h"

#include <algorithm>
#include <cmath>

int LitShade(double nx, double ny, double nz, double dither)
{
    const double lx = -0.48, ly = -0.62, lz = 0.62;  // unit length
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    // Half vector between the light and a viewer straight in front.
    const double hx = lx, hy = ly, hz = lz + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40.0);
    // A little light bounced up from below keeps the dark side from going flat.
    const double bounce = 0.12 * std::max(0.0, ny * 0.8 + nx * 0.3);
    const double light = 0.04 + 0.8 * std::pow(diffuse, 1.4) + 0.9 * specular + bounce;
    return std::clamp(int(std::floor(light * 7.0 + 0.5 + dither)), 1, 7);
}

namespace {

// A 2 x 2 ordered dither blends neighbouring shades where a gradient is shallow; small
// sprites go without, as it would only look like noise on them.
double Dither(int x, int y)
{
    static const double bayer[2][2] = {{-0.375, 0.125}, {0.375, -0.125}};
    return bayer[y & 1][x & 1] * 0.6;
}

// Shades a pixel lying (dx, dy) from the spine of a round shape of the given radius.
void ShadeRound(uint8_t& pixel, double dx, double dy, double radius, uint8_t rampBase, double dither)
{
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > radius)
        return;
    const double nx = dx / radius, ny = dy / radius;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    int shade = LitShade(nx, ny, nz, dither);
    if (d > radius - 1.0)  // a darker rim separates the shape from what lies behind
        shade = std::max(0, std::min(shade, 3) - 1);
    pixel = uint8_t(rampBase + shade);
}

}  // namespace

void DrawBall(Image& image, int left, int top, int size, double radius, uint8_t rampBase)
{
    const double centre = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ShadeRound(image.at(left + x, top + y), x + 0.5 - centre, y + 0.5 - centre, radius, rampBase,
                       radius >= 12.0 ? Dither(x, y) : 0.0);
}

void DrawCapsule(Image& image, int left, int top, int width, int height, uint8_t rampBase)
{
    const double radius = height / 2.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double spineX = std::clamp(px, radius, width - radius);
            ShadeRound(image.at(left + x, top + y), px - spineX, py - radius, radius, rampBase, 0.0);
        }
    }
}

void DrawBevel(Image& image, int left, int top, int width, int height, uint8_t rampBase, int depth)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int fromLeft = x, fromTop = y;
            const int fromRight = width - 1 - x, fromBottom = height - 1 - y;
            const int ring = std::min({fromLeft, fromTop, fromRight, fromBottom});
            int shade;
            if (ring == 0) {
                shade = 1;
            } else if (ring <= depth) {
                // Which side the pixel belongs to: the nearer of the lit and shaded edges.
                const bool lit = std::min(fromLeft, fromTop) <= std::min(fromRight, fromBottom);
                shade = lit ? 8 - ring : 1 + ring;
                if (fromLeft == fromBottom || fromTop == fromRight)
                    shade = 4;  // mitred corner between a lit and a shaded edge
            } else {
                shade = y < height / 2 ? 5 : 4;
            }
            image.at(left + x, top + y) = uint8_t(rampBase + shade);
        }
    }
}

void SwapRamp(Image& image, int left, int top, int width, int height, uint8_t from, uint8_t to)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            uint8_t& pixel = image.at(x, y);
            if (pixel >= from && pixel < from + 8)
                pixel = uint8_t(to + (pixel - from));
        }
}
