/*
 * Keeps each panel's box in 8-px columns and 16-px rows, taken from a fixed table, and animates
 * its half-width and half-height between the closed 8 px and the full box. ResetPanel restores the
 * box and the Closed state, OpenPanel and ClosePanel set the state, and the handlers then call
 * StepPanelOpen or StepPanelClose once a frame. DrawPanelFrame lays out corner, edge and centre
 * pieces from whatever half sizes the steps left. Item hit tests and centred text use the same
 * grid as the box.
 */
#include "menus/panel.h"

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "state/game_state.h"

namespace {

// Grid units: col and cols count 8-px columns, row and rows count 16-px rows.
struct PanelBox {
    int32_t col, row, cols, rows;
};

// Indexed by PanelId, so the entries must follow the enum's order.
constexpr PanelBox kPanelBoxes[kPanelCount] = {
    {20, 8, 40, 14},   // Options
    {36, 12, 34, 14},  // Volume
    {17, 9, 30, 12},   // Pause
    {36, 12, 36, 12},  // ResetData
    {36, 12, 42, 14},  // BrokenBlocks
    {12, 1, 40, 27},   // StageSelect
    {25, 9, 30, 12},   // ModeSelect
    {16, 11, 48, 8},   // Message
};

// A half size of 8 leaves only the four 8 x 8 corners, a 16 x 16 frame.
constexpr double kClosedHalfSize = 8.0;

// A fifth of the way per frame at 100 fps, proportionally more at lower rates.
double Approach(double value, double target) { return value + (target - value) * 0.2 * 100 / game.frame.simFps; }

// The sheet piece cut to its left `width` and top `height` pixels.
SurfaceRect Cut(SurfaceRect piece, int width, int height)
{
    // Keeps the piece's top-left corner and trims its right and bottom edges.
    return SurfaceRect{piece.left, piece.top, piece.left + width, piece.top + height};
}

// Edges and centre run in 16-px tiles between the 8-px corners; the last tile is cut
// to what is left of the 2 * half - 16 px, possibly nothing.
int LastTile(int half) { return (half - 8) / 8; }
// Example, half 44: LastTile is 4, tiles 0 to 3 are 16 px and tile 4 is (88 - 16) % 16 = 8, giving
// 72 = 2 * 44 - 16. With half 40, tile 4 comes to 0 and is skipped.
int TileSize(int tile, int half) { return tile < LastTile(half) ? 16 : (2 * half - 16) % 16; }

}  // namespace

// Copies the fixed box into the live record and shrinks it to corners, so the next opening grows
// from nothing.
void ResetPanel(PanelId id)
{
    const PanelBox& box = kPanelBoxes[id];
    Panel& panel = game.menus.panels[id];
    panel.col = box.col;
    panel.row = box.row;
    panel.cols = box.cols;
    panel.rows = box.rows;
    panel.state = Closed;
    panel.halfWidth = kClosedHalfSize;
    panel.halfHeight = kClosedHalfSize;
}

bool NoPlayPanelOpen()
{
    return game.menus.panels[Pause].state == Closed && game.menus.panels[StageSelect].state == Closed;
}

bool StepPanelOpen(PanelId id)
{
    // The frame widens first and only then grows in height.
    Panel& panel = game.menus.panels[id];
    // The full half width 4 * cols - 8 leaves the frame 8 px inside the box on each side: 40
    // columns, 320 px, give a 304-px frame.
    panel.halfWidth = Approach(panel.halfWidth, 4 * panel.cols - 8);
    // Approach only nears the target, so it counts as reached within 1 px and is then snapped;
    // once snapped, Approach keeps it there on later calls.
    if (panel.halfWidth <= 4 * panel.cols - 9)
        return false;
    panel.halfWidth = 4 * panel.cols - 8;
    panel.halfHeight = Approach(panel.halfHeight, 8 * panel.rows - 8);
    if (panel.halfHeight <= 8 * panel.rows - 9)
        return false;
    panel.halfHeight = 8 * panel.rows - 8;
    return true;
}

bool StepPanelClose(PanelId id)
{
    Panel& panel = game.menus.panels[id];
    // Closing runs in reverse, height first and then width, each snapped to 8 once it is below 9.
    panel.halfHeight = Approach(panel.halfHeight, kClosedHalfSize);
    if (panel.halfHeight >= 9)
        return false;
    panel.halfHeight = kClosedHalfSize;
    panel.halfWidth = Approach(panel.halfWidth, kClosedHalfSize);
    if (panel.halfWidth >= 9)
        return false;
    panel.halfWidth = kClosedHalfSize;
    return true;
}

void DrawPanelFrame(PanelId id)
{
    const Panel& panel = game.menus.panels[id];
    const int hw = static_cast<int>(panel.halfWidth);
    const int hh = static_cast<int>(panel.halfHeight);
    // The frame stays centred on the box's centre while the half sizes change.
    const int left = 8 * panel.col + 4 * panel.cols - hw;
    const int top = 16 * panel.row + 8 * panel.rows - hh;
    // The right and bottom pieces are 8 px, so they start 8 px before the frame's far edge.
    const int right = left + 2 * hw - 8;  // where the right and bottom pieces start
    const int bottom = top + 2 * hh - 8;
    const int n = LastTile(hw);
    const int m = LastTile(hh);

    // FramePiece(column, row) indexes a 3 x 3 grid of pieces; 0 and 2 are the corners' columns and
    // rows.
    DrawSprite(left, top, FramePiece(0, 0));
    DrawSprite(right, top, FramePiece(2, 0));
    DrawSprite(left, bottom, FramePiece(0, 2));
    DrawSprite(right, bottom, FramePiece(2, 2));
    // Draws one horizontal strip of middle-column pieces, each cut to its tile width and to the
    // given height; empty tiles are skipped.
    const auto drawColumns = [&](int y, int pieceRow, int height) {
        for (int i = 0; i <= n; ++i) {
            const int width = TileSize(i, hw);
            if (width > 0 && height > 0)
                DrawSprite(left + 8 + 16 * i, y, Cut(FramePiece(1, pieceRow), width, height));
        }
    };
    drawColumns(top, 0, 8);
    drawColumns(bottom, 2, 8);
    // The left and right edges are cut to 8 px wide and to each tile's height.
    for (const int pieceColumn : {0, 2}) {
        for (int j = 0; j <= m; ++j) {
            const int height = TileSize(j, hh);
            if (height > 0)
                DrawSprite(pieceColumn == 0 ? left : right, top + 8 + 16 * j,
                           Cut(FramePiece(pieceColumn, 1), 8, height));
        }
    }
    // The centre is filled band by band, each band as tall as its vertical tile.
    for (int j = 0; j <= m; ++j)
        drawColumns(top + 8 + 16 * j, 1, TileSize(j, hh));
}

bool HitPanelItem(PanelId id, int row, int x, int y)
{
    const Panel& panel = game.menus.panels[id];
    // Strict comparisons leave out the band's edges: with panel row 12 and item row 4, y must lie
    // between 256 and 272, so 257 to 271.
    return 8 * panel.col < x && x < 8 * (panel.col + panel.cols) && 16 * (panel.row + row) < y
           && y < 16 * (panel.row + row + 1);
}

void DrawPanelText(PanelId id, int row, const char* text, int color)
{
    const Panel& panel = game.menus.panels[id];
    // Centres between the box's edges: col 25 and cols 30 give edges at 200 and 440, so a text 80
    // px wide starts at 280.
    const int x = (8 * panel.col + 8 * (panel.col + panel.cols) - TextWidth(text)) / 2;
    DrawText(x, 16 * (panel.row + row), text, color);
}

void OpenPanel(PanelId id, SoundId sound)
{
    RestartSound(sound);
    // The half sizes are left as they are, so reopening a shrinking panel grows from its current
    // size.
    game.menus.panels[id].state = Open;
}

void ClosePanel(PanelId id)
{
    RestartSound(SoundClose);
    game.menus.panels[id].state = Closing;
}
