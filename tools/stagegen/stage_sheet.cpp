// stage_sheet STAGES_TXT BITMAP OUT_FOLDER: renders OUT_FOLDER/stages.png for review,
// all 50 stages in the picture's 10 x 5 order, each drawn at half size with the
// game's own walls and block sprites under its number and name.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/glyph_width.h"
#include "sheet_image.h"
#include "stage_source.h"

namespace {

constexpr int kFieldWidth = 16 + 32 * kColumns + 16;  // walls on both sides
constexpr int kFieldHeight = 16 + 16 * kRows + 16;    // ceiling, grid, room for the paddle
constexpr int kCaption = 22;
constexpr int kGap = 12;
constexpr Rgb kBackground = {20, 20, 28};

struct RgbImage {
    int width, height;
    std::vector<Rgb> pixels;

    RgbImage(int w, int h, Rgb fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// Copies a sprite of the sheet; its transparent pixels keep what lies below.
void DrawSprite(RgbImage& image, const Image& sheet, const Palette& palette, int sx, int sy, int w, int h, int x, int y)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (sheet.at(sx + i, sy + j) != kKey && x + i < image.width && y + j < image.height)
                image.at(x + i, y + j) = palette.colours[sheet.at(sx + i, sy + j)];
}

// One stage as the play screen shows it: walls, ceiling and the blocks' own sprites.
RgbImage DrawField(const Stage& stage, const Image& sheet, const Palette& palette)
{
    RgbImage field(kFieldWidth, kFieldHeight, palette.colours[kInk]);
    for (int x = 0; x < kFieldWidth; x += 16)
        DrawSprite(field, sheet, palette, 0, 144, 16, 16, x, 0);
    for (int y = 16; y < kFieldHeight; y += 16) {
        DrawSprite(field, sheet, palette, 0, 144, 16, 16, 0, y);
        DrawSprite(field, sheet, palette, 0, 144, 16, 16, kFieldWidth - 16, y);
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (stage.at(r, c) != kEmptyCell)
                DrawSprite(field, sheet, palette, 32 * stage.at(r, c), 176, 32, 16, 16 + 32 * c, 16 + 16 * r);
    return field;
}

// Each 2 x 2 block of the field becomes the average of its four pixels.
void DrawHalfSize(RgbImage& image, const RgbImage& field, int x, int y)
{
    for (int j = 0; j < field.height / 2; ++j)
        for (int i = 0; i < field.width / 2; ++i) {
            int sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const Rgb c = field.pixels[size_t(2 * j + k / 2) * field.width + 2 * i + k % 2];
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
            }
            image.at(x + i, y + j) = {uint8_t(sum[0] / 4), uint8_t(sum[1] / 4), uint8_t(sum[2] / 4)};
        }
}

// A line in the game's first font, with the game's glyph spacing.
void DrawCaption(RgbImage& image, const Image& sheet, const Palette& palette, const std::string& text, int x, int y)
{
    for (unsigned char ch : text) {
        if (ch > 32 && ch < 127) {
            const int group = ch < 64 ? 0 : ch < 96 ? 1 : 2, first[3] = {33, 64, 96};
            DrawSprite(image, sheet, palette, 18 * (ch - first[group]), 16 * group, GlyphWidth(ch) + 2, 16, x, y);
        }
        x += GlyphWidth(ch) - 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: stage_sheet STAGES_TXT BITMAP OUT_FOLDER\n");
        return 2;
    }
    std::vector<Stage> stages;
    Image sheet;
    Palette palette;
    std::string error;
    if (!ReadStageFile(argv[1], &stages, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!ReadBmp(argv[2], sheet, palette)) {
        std::fprintf(stderr, "stage_sheet: %s is not an 8-bit BMP\n", argv[2]);
        return 1;
    }
    const int cellWidth = kFieldWidth / 2 + kGap, cellHeight = kCaption + kFieldHeight / 2 + kGap;
    RgbImage page(10 * cellWidth + kGap, 5 * cellHeight + kGap, kBackground);
    for (int s = 0; s < kStageCount; ++s) {
        const int x = kGap + (s % 10) * cellWidth, y = kGap + (s / 10) * cellHeight;
        DrawCaption(page, sheet, palette, StageNumber(s + 1) + " " + stages[s].name, x, y);
        DrawHalfSize(page, DrawField(stages[s], sheet, palette), x, y + kCaption);
    }
    const std::string out = argv[3];
    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);  // a failure shows when saving
    if (!stbi_write_png((out + "/stages.png").c_str(), page.width, page.height, 3, page.pixels.data(),
                        page.width * 3)) {
        std::fprintf(stderr, "stage_sheet: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
