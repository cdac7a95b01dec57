#include "support/block_breaker.h"

#include "state/game_state.h"
#include "support/counted_block.h"

namespace {

// From the cell below, above, left and right of the block: the step to that
// cell, and the ball's velocity into the block.
struct Approach {
    int rowStep, columnStep;
    double vx, vy;
};
constexpr Approach kApproaches[] = {{1, 0, 0, -2}, {-1, 0, 0, 2}, {0, -1, 2, 0}, {0, 1, -2, 0}};
constexpr double kOverlap = 2;  // how far the ball already reaches into the block

// Arrows 12..15 push up, down, left, right; a ball moving by (vx, vy) goes against one.
bool PushesBack(int32_t type, double vx, double vy)
{
    return (type == 12 && vy > 0) || (type == 13 && vy < 0) || (type == 14 && vx > 0) || (type == 15 && vx < 0);
}

bool OpenToBalls(int row, int column, const Approach& a)
{
    if (column < 0 || column >= kGridColumns || row < 0)
        return false;
    if (row >= kGridRows)
        return true;  // the open band above the paddle
    const Block& block = game.stage.blocks[kGridColumns * row + column];
    return block.state != Solid || (block.type >= 12 && block.type <= 15 && !PushesBack(block.type, a.vx, a.vy));
}

}  // namespace

int PutBallsAgainstBlocks()
{
    StageState& stage = game.stage;
    constexpr double r = 8;
    int put = 0;
    for (int cell = 0; cell < kCellCount && stage.ballCount < kBallCapacity; ++cell) {
        const Block& block = stage.blocks[cell];
        if (!StandingCounted(block))
            continue;
        const int row = cell / kGridColumns, column = cell % kGridColumns;
        const bool topOnly = block.type == 16 || block.type == 17;
        for (const Approach& a : kApproaches) {
            if ((topOnly && a.rowStep != -1) || !OpenToBalls(row + a.rowStep, column + a.columnStep, a))
                continue;
            // The block's centre, then out to its face and back in by the overlap.
            const double cx = 32 + 32 * column, cy = 24 + 16 * row;
            const double x = cx + a.columnStep * (16 + r - kOverlap);
            const double y = cy + a.rowStep * (8 + r - kOverlap);
            stage.balls[stage.ballCount++] = Ball{x, y, a.vx, a.vy, 8};
            put += 1;
            break;
        }
    }
    return put;
}
