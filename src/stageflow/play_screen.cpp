/*
 * Draws one frame of the play screen from game state in a fixed layering: walls, side panel,
 * paddle, standing blocks, falling pieces, items, then balls, so each later group lands over the
 * earlier ones. Walls use fixed tile positions. Moving objects take their place through
 * ScreenCoord, shifted by their sprite's own offset. These functions only read game state and put
 * sprites down.
 */
#include "stageflow/play_screen.h"

#include "gfx/screen_coord.h"
#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "stageflow/side_panel.h"
#include "state/game_state.h"

namespace {

constexpr int kTile = 16;
constexpr int kSpawnerType = 9;  // its blue ball shows even once it is broken
constexpr int kBallBlockType = 6;

void DrawWalls()
{
    // Top row across the whole width, x 0 to 624: 40 tiles.
    for (int x = 0; x <= 624; x += kTile)
        DrawSprite(x, 0, kWallTile);
    // The bottom row covers only the panel, 496 to 624 (9 tiles); the playfield to its left stays
    // open.
    for (int x = 496; x <= 624; x += kTile)
        DrawSprite(x, 464, kWallTile);
    for (int y = 16; y <= 464; y += kTile)
        DrawSprite(0, y, kWallTile);
    // Divider at 496 and right edge at 624 stop at 448, because the bottom row already has a tile
    // at 464 in both columns.
    for (int y = 16; y <= 448; y += kTile) {
        DrawSprite(496, y, kWallTile);
        DrawSprite(624, y, kWallTile);
    }
}

void DrawPaddle()
{
    const StageState& stage = game.stage;
    // n is in 8 px units, so the paddle spans 16n px centred on paddleX; with n 3 and paddleX 256
    // the caps land at 232 and 264 and one middle piece at 248.
    const int n = stage.paddleHalfWidth;
    const int left = stage.paddleX - 8 * n;
    const int top = ScreenCoord(stage.paddleY) - 8;
    DrawSprite(left, top, kPaddleLeft);
    // n - 2 middle pieces fill the gap between the two 16 px caps.
    for (int k = 0; k <= n - 3; ++k)
        DrawSprite(left + 16 + 16 * k, top, kPaddleMiddle);
    DrawSprite(stage.paddleX + 8 * n - 16, top, kPaddleRight);
}

bool HasImage(int type) { return type >= 0 && type < kBlockTypeCount; }

void DrawBlocks()
{
    for (const Block& block : game.stage.blocks) {
        // Piece 0 sits 2 px inside the cell's top-left corner while the block stands.
        const int x0 = ScreenCoord(block.pieceX[0]);
        const int y0 = ScreenCoord(block.pieceY[0]);
        // A spawner's ball is drawn before the state check, so it shows whatever state the block
        // is in.
        if (block.type == kSpawnerType)
            DrawSprite(x0 + 6, y0 - 2, kSpawnerBall);
        if (block.state != Solid || !HasImage(block.type))
            continue;
        // The ball inside a ball block goes down first, so the block's own sprite is drawn over
        // it.
        if (block.type == kBallBlockType)
            DrawSprite(x0 + 6, y0 - 2, kBall8);
        DrawSprite(x0 - 2, y0 - 2, BlockRect(block.type));
    }
}

void DrawPieces()
{
    const StageState& stage = game.stage;
    // Pieces follow shatterList's breaking order, only for blocks still Shattering with an image;
    // live piece p of a block uses fragmentRects[kPiecesPerBlock * type + p].
    for (int k = 0; k < stage.shatterCount; ++k) {
        const Block& block = stage.blocks[stage.shatterList[k]];
        if (block.state != Shattering || !HasImage(block.type))
            continue;
        for (int p = 0; p < kPiecesPerBlock; ++p) {
            if (block.pieceAlive[p] == 1)
                DrawSprite(ScreenCoord(block.pieceX[p]) - 2, ScreenCoord(block.pieceY[p]) - 2,
                           game.fragmentRects[kPiecesPerBlock * block.type + p]);
        }
    }
}

void DrawItems()
{
    const StageState& stage = game.stage;
    for (int k = 0; k < stage.itemCount; ++k) {
        const Item& item = stage.items[k];
        if (item.state != Gone)
            DrawSprite(ScreenCoord(item.x) - 16, ScreenCoord(item.y) - 8, ItemRect(item.kind));
    }
}

void DrawBalls()
{
    const StageState& stage = game.stage;
    for (int k = 0; k < stage.ballCount; ++k) {
        const Ball& ball = stage.balls[k];
        // size is the radius, so the sprite's corner is one radius up and left of the centre.
        DrawSprite(ScreenCoord(ball.x) - ball.size, ScreenCoord(ball.y) - ball.size, BallRect(ball.size));
    }
}

}  // namespace

void DrawPlayScreen()
{
    DrawWalls();
    DrawSidePanel();
    DrawPaddle();
    DrawBlocks();
    // Only the pieces depend on showBrokenBlocks; every other group is drawn regardless.
    if (game.records.showBrokenBlocks != 0)
        DrawPieces();
    DrawItems();
    DrawBalls();
}
