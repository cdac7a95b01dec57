/*
 * Composes a made-up 640 x 480 play screen from sheet sprites so they can be judged together.
 * Screen bundles the canvas with the sheet and palette and multiplies every 1x coordinate by the
 * scale before blitting. MockScreen fills the background, then draws walls, field, side panel and
 * a volume panel in that order, later sprites over earlier ones.
 */
#include "mock_screen.h"

#include <iterator>
#include <string>

namespace {

// A stage-like field holding every block type: 0..9, then a..h for types 10..17.
const char* const kField[] = {
    "ggggghggggghggg", "000010000100001", "111101111011110", "223422234222342",
    "5677859a7859b75", "abab..9....abab", "c.d.e.f...c.d.e",
};

// Holds the sheet and palette by reference, so it must not outlive them.
struct Screen {
    Canvas canvas;
    const Image& sheet;
    const Palette& palette;
    int scale;

    void sprite(const SurfaceRect& r, int x, int y) { Blit(canvas, sheet, palette, r, x * scale, y * scale, scale); }
    void text(const std::string& s, int x, int y, int font)
    {
        DrawLine(canvas, sheet, palette, s, x * scale, y * scale, font, scale);
    }
    // Digits step 12 pixels apart; `row` counts 16-pixel lines, so row 5 sits at y = 80.
    // Characters other than 0 to 9 are not expected.
    void digits(const std::string& s, int x, int row, int colour)
    {
        for (char ch : s) {
            sprite(DigitRect(colour, ch - '0'), x, 16 * row);
            x += 12;
        }
    }
};

void DrawWalls(Screen& screen)
{
    for (int x = 0; x < 640; x += 16)
        screen.sprite(kWallTile, x, 0);
    // The walls at 496 and 624 stop at 448, and a strip from 496 closes the side panel at 464,
    // leaving the field open below.
    for (int y = 16; y < 480; y += 16) {
        screen.sprite(kWallTile, 0, y);
        if (y <= 448) {
            screen.sprite(kWallTile, 496, y);
            screen.sprite(kWallTile, 624, y);
        }
    }
    for (int x = 496; x < 640; x += 16)
        screen.sprite(kWallTile, x, 464);
}

void DrawSidePanel(Screen& screen)
{
    screen.text("STAGE", 512, 16, 2);
    screen.digits("07", 597, 1, 1);
    screen.text("TIME", 512, 64, 2);
    screen.digits("01", 512, 5, 0);
    screen.digits("23", 556, 5, 0);
    screen.digits("45", 597, 5, 0);
    screen.text("M", 538, 96, 1);
    screen.text("S", 582, 96, 1);
    screen.text("Talus", 512, 112, 0);
    screen.text("00m58s12", 522, 128, 0);
    screen.text("BALLS", 512, 256, 2);
    for (int i = 0; i < 7; ++i)
        screen.sprite(kBall8, 529 + 16 * (i % 5), 273 + 16 * (i / 5));
    screen.text("ITEMS", 512, 320, 2);
    // Items at their places in the panel, each with its seconds left.
    screen.sprite(ItemRect(6), 552, 280);
    screen.sprite(ItemRect(0), 528, 336);
    screen.sprite(ItemRect(2), 528, 352);
    screen.sprite(ItemRect(5), 528, 368);
    // Each label is right-aligned at x = 622 by subtracting its rendered width.
    for (const auto& [seconds, y] : {std::pair{"18s", 288}, {"7s", 336}, {"3s", 368}})
        screen.text(seconds, 622 - LineWidth(seconds), y, 0);
    // 1136 is twice 568, the middle of 512 .. 624, so these lines centre on the panel.
    screen.text("FPS : 60", (1136 - LineWidth("FPS : 60")) / 2, 432, 0);
    screen.text("Ver.1.30", (1136 - LineWidth("Ver.1.30")) / 2, 448, 0);
}

void DrawField(Screen& screen)
{
    for (int row = 0; row < int(std::size(kField)); ++row)
        for (int col = 0; col < 15; ++col) {
            const char c = kField[row][col];
            if (c == '.')
                continue;
            // Letters a to h map to types 10 to 17; cells are 32 x 16, starting from (16, 48).
            const int type = c <= '9' ? c - '0' : c - 'a' + 10, x = 16 + 32 * col, y = 48 + 16 * row;
            // Balls go down before their block so they show through the window cut in red and cyan
            // blocks.
            if (type == 9)
                screen.sprite(kSpawnerBall, x + 8, y);
            if (type == 6)
                screen.sprite(kBall8, x + 8, y);
            screen.sprite(BlockRect(type), x, y);
        }
    // A broken cyan block still shows its ball; a broken olive block flies apart.
    screen.sprite(kSpawnerBall, 16 + 32 * 7 + 8, 48 + 16 * 5);
    // The spawner ball above lands on an empty cell of row 5. Fragments, eight to a row, start at
    // row 7 below the field and step 6 right and 5 down, with col % 3 adding a small drop.
    for (int p = 0; p < 32; ++p) {
        const int col = p % 8, row = p / 8;
        screen.sprite(FragmentRect(0, p), 16 + 32 * 8 + 6 * col - 6, 48 + 16 * 7 + 5 * row + col % 3);
    }
    // Items stagger down by 0, 24 or 48.
    for (int k = 0; k < 7; ++k)
        screen.sprite(ItemRect(k), 40 + 36 * k, 220 + 24 * (k % 3));
    for (const auto& [x, y] : {std::pair{300, 200}, {180, 300}, {232, 340}, {90, 380}, {350, 250}})
        screen.sprite(kBall8, x, y);
    screen.sprite(kBall16, 120, 300);
    for (const auto& [x, y] : {std::pair{260, 280}, {274, 292}, {60, 350}})
        screen.sprite(kPinkDot, x, y);
    // The paddle is a left cap, four middle pieces from 176 to 224, then a right cap.
    screen.sprite(kPaddleLeft, 160, 432);
    for (int x = 176; x < 240; x += 16)
        screen.sprite(kPaddleMiddle, x, 432);
    screen.sprite(kPaddleRight, 240, 432);
}

// A volume panel: frame pieces, title, the wedge with its knob, and the cursor.
void DrawPanel(Screen& screen)
{
    const int px = 300, py = 290, pw = 12, ph = 8;
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i) {
            // Edge columns and rows take frame index 0 or 2 and the rest take 1; piece i sits 8 +
            // 16 (i - 1) in, so column 11 lands at 468.
            const int column = i == 0 ? 0 : i == pw - 1 ? 2 : 1, row = j == 0 ? 0 : j == ph - 1 ? 2 : 1;
            screen.sprite(FramePiece(column, row), px + (i == 0 ? 0 : 8 + 16 * (i - 1)),
                          py + (j == 0 ? 0 : 8 + 16 * (j - 1)));
        }
    screen.text("VOLUME", px + 52, py + 12, 2);
    screen.sprite(kSliderBar, px + 24, py + 40);
    screen.sprite(kBall8, px + 100, py + 40);
    screen.text("TEST", px + 20, py + 72, 1);
    screen.text("CLOSE", px + 92, py + 72, 0);
    screen.sprite(kCursor, px + 44, py + 78);
}

}  // namespace

Canvas MockScreen(const Image& sheet, const Palette& palette, int scale)
{
    Screen screen{Canvas(640 * scale, 480 * scale, palette.colours[kInk]), sheet, palette, scale};
    DrawWalls(screen);
    DrawField(screen);
    DrawSidePanel(screen);
    DrawPanel(screen);
    return screen.canvas;
}
