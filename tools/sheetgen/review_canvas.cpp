/*
 * Canvas holds an RGB picture, three bytes per pixel row by row, filled with one colour when it is
 * built. put writes one pixel and save writes the buffer as a PNG through stb_image_write. Blit,
 * DrawLine and LineWidth read palette-indexed sheet sprites and text and paint them onto a canvas,
 * enlarging each pixel by repetition.
 */
#include "review_canvas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

Canvas::Canvas(int w, int h, Rgb fill) : width(w), height(h), rgb(size_t(w) * h * 3)
{
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = fill.r;
        rgb[i + 1] = fill.g;
        rgb[i + 2] = fill.b;
    }
}

void Canvas::put(int x, int y, Rgb c)
{
    // Out-of-range pixels are dropped, so a sprite may be blitted partly off the canvas.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

bool Canvas::save(const std::string& path) const
{
    // Rows are packed tightly (stride width * 3); stbi_write_png returns 0 when writing fails.
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

void Blit(Canvas& canvas, const Image& sheet, const Palette& palette, const SurfaceRect& r, int dx, int dy, int scale)
{
    for (int y = 0; y < r.bottom - r.top; ++y)
        for (int x = 0; x < r.right - r.left; ++x) {
            const uint8_t index = sheet.at(r.left + x, r.top + y);
            if (index == kKey)
                continue;
            // Each sheet pixel becomes a scale x scale square; e.g. at scale 3, sprite pixel (2,
            // 1) fills dx+6..dx+8, dy+3..dy+5.
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i)
                    canvas.put(dx + x * scale + i, dy + y * scale + j, palette.colours[index]);
        }
}

void DrawLine(Canvas& canvas, const Image& sheet, const Palette& palette, const std::string& text, int x, int y,
              int font, int scale)
{
    for (unsigned char ch : text) {
        if (HasGlyph(ch))
            Blit(canvas, sheet, palette, GlyphRect(font, ch), x, y, scale);
        // The pen advances even for characters that have no glyph.
        x += (GlyphWidth(ch) - 1) * scale;
    }
}

int LineWidth(const std::string& text)
{
    // E.g. two glyphs of widths 5 and 4 measure 1 + 4 + 3 = 8.
    int width = 1;
    for (unsigned char ch : text)
        width += GlyphWidth(ch) - 1;
    return width;
}
