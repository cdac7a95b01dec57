// sheet_contact BITMAP OUT_FOLDER: renders the sheet and every glyph to PNG files for review.
//   sheet.png   the whole sheet at 3x, transparent pixels as a grey checkerboard
//   glyphs.png  every glyph of the three fonts at 3x with its code; a blue line where the
//               next glyph starts, a red one where the copied image ends
//   text.png    sample lines set with the game's text spacing, at 2x on dark and light
//   sprites_left.png, sprites_right.png  the sprite rows (y 144 .. 271) at 4x
//   scene.png, scene2x.png  a made-up play screen at 1x and 2x, to judge the sprites
//               together: every block type and cracked state, every item, all balls
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/sheet_layout.h"
#include "mock_screen.h"
#include "review_canvas.h"

namespace {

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

void Checker(Canvas& canvas)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            canvas.put(x, y, ((x / 12 + y / 12) % 2) ? Rgb{70, 70, 78} : Rgb{90, 90, 98});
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
            for (int i = 0; i < 48; ++i) {
                glyphs.put(x + (w - 1) * 3, y + 13 + i, {90, 140, 255});  // the next glyph starts here
                glyphs.put(x + (w + 2) * 3, y + 13 + i, {255, 60, 60});   // the copied width ends here
            }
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
    saved = saved && MockScreen(sheet, palette, 1).save(out + "/scene.png")
            && MockScreen(sheet, palette, 2).save(out + "/scene2x.png");
    if (!saved || !whole.save(out + "/sheet.png") || !glyphs.save(out + "/glyphs.png")
        || !text.save(out + "/text.png")) {
        std::fprintf(stderr, "sheet_contact: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
