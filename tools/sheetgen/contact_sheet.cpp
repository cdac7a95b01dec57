// sheet_contact BITMAP OUT_FOLDER: renders the sheet and every glyph to PNG files for review.
//   sheet.png   the whole sheet at 3x, transparent pixels as a grey checkerboard
//   glyphs.png  every glyph of the three fonts at 3x with its code, cell limit marked
//   text.png    sample lines set with the game's text spacing, at 2x on dark and light
//   sprites_left.png, sprites_right.png  the sprite rows (y 144 .. 271) at 4x
//   scene.png   a made-up play screen at 2x, to judge the sprites together
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/sheet_layout.h"
#include "sheet_builder.h"

namespace {

struct Canvas {
    int width, height;
    std::vector<uint8_t> rgb;

    Canvas(int w, int h, Rgb fill) : width(w), height(h), rgb(size_t(w) * h * 3)
    {
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = fill.r;
            rgb[i + 1] = fill.g;
            rgb[i + 2] = fill.b;
        }
    }
    void put(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    bool save(const std::string& path) const
    {
        return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
    }
};

// Copies a sheet rectangle at the given scale; key pixels are left as they are.
void Blit(Canvas& canvas, const Image& sheet, const Palette& palette, const SurfaceRect& r, int dx, int dy, int scale)
{
    for (int y = 0; y < Height(r); ++y)
        for (int x = 0; x < Width(r); ++x) {
            const uint8_t index = sheet.at(r.left + x, r.top + y);
            if (index == kKey)
                continue;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i)
                    canvas.put(dx + x * scale + i, dy + y * scale + j, palette.colours[index]);
        }
}

// A 3 x 5 figure font for labels, independent of the art under review.
void DrawNumber(Canvas& canvas, int x, int y, int value, Rgb colour)
{
    static const char* const figures[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                            "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                            "111101111101111", "111101111001111"};
    const std::string text = std::to_string(value);
    for (size_t n = 0; n < text.size(); ++n)
        for (int i = 0; i < 15; ++i)
            if (figures[text[n] - '0'][i] == '1')
                for (int j = 0; j < 4; ++j)
                    canvas.put(x + int(n) * 8 + (i % 3) * 2 + j % 2, y + (i / 3) * 2 + j / 2, colour);
}

// Sets a line with the game's rule: each glyph is w + 2 wide, the pen advances w - 1.
void DrawLine(Canvas& canvas, const Image& sheet, const Palette& palette, const std::string& text, int x, int y,
              int font, int scale)
{
    for (unsigned char ch : text) {
        if (HasGlyph(ch))
            Blit(canvas, sheet, palette, GlyphRect(font, ch), x, y, scale);
        x += (GlyphWidth(ch) - 1) * scale;
    }
}

void Checker(Canvas& canvas)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            canvas.put(x, y, ((x / 12 + y / 12) % 2) ? Rgb{70, 70, 78} : Rgb{90, 90, 98});
}

// Walls, a field of every block type, balls, items, the paddle and an open panel.
Canvas MockScreen(const Image& sheet, const Palette& palette)
{
    const int scale = 2;
    Canvas screen(640 * scale, 480 * scale, palette.colours[255]);
    auto sprite = [&](const SurfaceRect& r, int x, int y) {
        Blit(screen, sheet, palette, r, x * scale, y * scale, scale);
    };
    for (int x = 0; x < 640; x += 16)
        sprite(kWallTile, x, 0);
    for (int y = 16; y < 480; y += 16) {
        sprite(kWallTile, 0, y);
        if (y <= 448) {
            sprite(kWallTile, 496, y);
            sprite(kWallTile, 624, y);
        }
    }
    for (int x = 496; x < 640; x += 16)
        sprite(kWallTile, x, 464);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 15; ++col) {
            const int type = (row * 15 + col) % 18, x = 16 + 32 * col, y = 64 + 16 * row;
            if (type == 9)
                sprite(kSpawnerBall, x + 8, y);
            if (type == 6)
                sprite(kBall8, x + 8, y);
            sprite(BlockRect(type), x, y);
        }
    for (int k = 0; k < 7; ++k)
        sprite(ItemRect(k), 40 + 64 * k, 230);
    sprite(kBall8, 200, 300);
    sprite(kBall16, 260, 330);
    sprite(kPinkDot, 150, 360);
    sprite(kPaddleLeft, 200, 432);
    for (int x = 216; x < 264; x += 16)
        sprite(kPaddleMiddle, x, 432);
    sprite(kPaddleRight, 264, 432);
    // A panel: corners, repeated edges and a repeated see-through middle.
    const int px = 300, py = 270, pw = 12, ph = 8;
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i) {
            const int column = i == 0 ? 0 : i == pw - 1 ? 2 : 1, row = j == 0 ? 0 : j == ph - 1 ? 2 : 1;
            sprite(FramePiece(column, row), px + (i == 0 ? 0 : 8 + 16 * (i - 1)), py + (j == 0 ? 0 : 8 + 16 * (j - 1)));
        }
    DrawLine(screen, sheet, palette, "OPTIONS", (px + 50) * scale, (py + 16) * scale, 2, scale);
    DrawLine(screen, sheet, palette, "VOLUME", (px + 50) * scale, (py + 48) * scale, 0, scale);
    DrawLine(screen, sheet, palette, "RESET DATA", (px + 36) * scale, (py + 72) * scale, 1, scale);
    DrawLine(screen, sheet, palette, "CANCEL", (px + 50) * scale, (py + 96) * scale, 0, scale);
    sprite(kCursor, px + 120, py + 78);
    sprite(kSliderBar, 320, 420);
    for (int d = 0; d < 4; ++d)
        sprite(DigitRect(d % 2, (d * 3 + 1) % 10), 520 + 12 * d, 80);
    return screen;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheet_contact BITMAP OUT_FOLDER\n");
        return 2;
    }
    Image sheet;
    Palette palette;
    if (!ReadBmp(argv[1], sheet, palette)) {
        std::fprintf(stderr, "sheet_contact: %s is not an 8-bit BMP\n", argv[1]);
        return 1;
    }
    const std::string out = argv[2];
    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);  // a failure shows when saving

    Canvas whole(sheet.width * 3, sheet.height * 3, {});
    Checker(whole);
    Blit(whole, sheet, palette, SurfaceRect{0, 0, sheet.width, sheet.height}, 0, 0, 3);

    const int cellW = 60, cellH = 64, perRow = 16;
    const int fontH = 6 * cellH + 16;
    Canvas glyphs(perRow * cellW, 3 * fontH, {48, 48, 56});
    for (int font = 0; font < 3; ++font) {
        for (int ch = 33; ch <= 126; ++ch) {
            const int n = ch - 33;
            const int x = (n % perRow) * cellW + 3, y = font * fontH + (n / perRow) * cellH;
            DrawNumber(glyphs, x, y, ch, {200, 200, 120});
            const int w = GlyphWidth(static_cast<unsigned char>(ch));
            for (int i = 0; i < 48; ++i)  // the copied width ends here
                glyphs.put(x + (w + 2) * 3, y + 13 + i, {255, 60, 60});
            const SurfaceRect glyph = GlyphRect(font, static_cast<unsigned char>(ch));
            Blit(glyphs, sheet, palette, SurfaceRect{glyph.left, glyph.top, glyph.left + kGlyphCell, glyph.bottom}, x,
                 y + 13, 3);
        }
    }

    const char* const lines[] = {
        "TALUS  Version 1.30  GAME START  RANKING  OPTIONS", "Click L Button to Next Stage !!   NEW RECORD !!",
        "The quick brown fox jumps over the lazy dog.",      "Enter Your Name (MAX 7 Characters) and Click 'OK' !!",
        "0123456789 +- 01m23s45  FPS : 60  Ver.1.30",        "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
        "CONGRATURATIONS !!  THANK YOU FOR PLAYING.  Boo!!"};
    Canvas text(1280, 2 * 7 * 3 * 36 + 160, {4, 4, 4});
    for (int y = text.height / 2; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x)
            text.put(x, y, {252, 252, 252});
    for (int half = 0; half < 2; ++half)
        for (int font = 0; font < 3; ++font)
            for (int i = 0; i < 7; ++i)
                DrawLine(text, sheet, palette, lines[i], 8, half * text.height / 2 + 8 + (font * 7 + i) * 36, font, 2);
    for (int c = 0; c < 2; ++c)
        for (int d = 0; d < 10; ++d)
            Blit(text, sheet, palette, DigitRect(c, d), 8 + c * 300 + d * 24, text.height / 2 - 68, 2);

    bool saved = true;
    for (int half = 0; half < 2; ++half) {
        Canvas sprites(320 * 4, 128 * 4, {});
        Checker(sprites);
        Blit(sprites, sheet, palette, SurfaceRect{320 * half, kWallTile.top, 320 * half + 320, kSheetHeight}, 0, 0, 4);
        saved = saved && sprites.save(out + (half ? "/sprites_right.png" : "/sprites_left.png"));
    }
    saved = saved && MockScreen(sheet, palette).save(out + "/scene.png");
    if (!saved || !whole.save(out + "/sheet.png") || !glyphs.save(out + "/glyphs.png")
        || !text.save(out + "/text.png")) {
        std::fprintf(stderr, "sheet_contact: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
