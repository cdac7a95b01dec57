/*
 * Resolves one ball step against the blocks around it. CollideWithBlocks walks the 3 x 3
 * neighbourhood from NeighbourCell, keeps the Solid cells that BallTouchesCell accepts, and hands
 * each one to HitBlock. HitBlock picks the outcome from the block type and the ball radius: crack
 * to another type, break, bounce only, or arrow. Rebounds then decides whether the ball is
 * reflected off the face that HitFace finds. A break updates the shared game.stage: the block
 * state, the shatter list, the neighbours' cover flags, the item list and blocksLeft. Arrow pushes
 * are collected and applied to the velocity only after all nine cells.
 */
#include "playfield/block_hits.h"

#include <cmath>

#include "playfield/block_faces.h"
#include "playfield/random.h"
#include "sound/game_sounds.h"
#include "state/game_state.h"

namespace {

// Arrow directions a ball touched during one pass.
enum ArrowBit : int {
    // These are bits, so several arrows touched in one pass combine with |.
    ArrowLeft = 1,
    ArrowUp = 2,
    ArrowRight = 4,
    ArrowDown = 8,
};

constexpr double kArrowSpeed = 2;

// Truncates toward zero like the conversion it stands for, but keeps a ball far
// outside the field (or a broken position) within int range.
int GridCoordinate(double value)
{
    // NaN also fails this test, so a broken coordinate lands at -64. A bound of ±64 is far outside
    // the grid, so its cells are dropped by the index range check or by the touch test.
    if (!(value > -64))
        return -64;
    return value > 64 ? 64 : static_cast<int>(value);
}

bool IsRepeller(int32_t type) { return type == 10 || type == 11; }

void SetPieceVelocities(Block& block, const MovingBall& ball)
{
    // Each piece is pushed straight away from the ball's centre with magnitude speed² × 8 / d^1.6
    // (d2^0.8 is d^1.6), so near pieces fly fastest. Example: speed 2 and a piece 14 px left and 4
    // px below gives d2 = 212 and magnitude 32 / 212^0.8.
    const double speed2 = ball.vx * ball.vx + ball.vy * ball.vy;
    for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
        const double dx = block.pieceX[piece] - ball.x;
        const double dy = block.pieceY[piece] - ball.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 == 0) {  // a piece under the ball's centre has no way to go: it falls
            block.pieceVx[piece] = 0;
            block.pieceVy[piece] = 0;
            continue;
        }
        const double d = std::sqrt(d2);
        const double falloff = std::pow(d2, 0.8);
        block.pieceVx[piece] = dx / d * speed2 * 8 / falloff;
        block.pieceVy[piece] = dy / d * speed2 * 8 / falloff;
    }
}

void DropItem(const Block& block)
{
    StageState& stage = game.stage;
    if (stage.itemCount >= kCellCount)
        return;
    Item& item = stage.items[stage.itemCount++];
    item.x = block.pieceX[0] + 14;
    item.y = block.pieceY[0] + 6;
    item.vx = 0;
    item.vy = -1.0;
    item.kind = NextRandom() % kItemKindCount;
    item.state = Falling;
}

void AddToShatterList(int cell)
{
    if (game.stage.shatterCount < kCellCount)
        game.stage.shatterList[game.stage.shatterCount++] = cell;
}

void UncoverNeighbours(int cell)
{
    Block* blocks = game.stage.blocks;
    // On each orthogonal neighbour, clears the cover bit that faces this cell, so HitFace no
    // longer folds corner hits on that side. The column and row checks keep the edits from
    // wrapping to the far side of a row or leaving the array.
    const int column = cell % kGridColumns;
    if (column != 0)
        blocks[cell - 1].coverFlags &= ~CoverRight;
    if (cell >= kGridColumns)
        blocks[cell - kGridColumns].coverFlags &= ~CoverBottom;
    if (column != kGridColumns - 1)
        blocks[cell + 1].coverFlags &= ~CoverLeft;
    if (cell < kCellCount - kGridColumns)
        blocks[cell + kGridColumns].coverFlags &= ~CoverTop;
}

void BreakBlock(int cell, const MovingBall& ball)
{
    Block& block = game.stage.blocks[cell];
    const bool showPieces = game.records.showBrokenBlocks != 0;
    RestartSound(SoundBreak);
    // Types 6 and 9 become Spawning and are always listed, because UpdateShatterList releases
    // balls from Spawning entries. Other types are listed only when broken blocks are shown, since
    // the list exists to fly their pieces.
    if (block.type == 6 || block.type == 9) {
        block.state = Spawning;
        AddToShatterList(cell);
    } else {
        block.state = Shattering;
        if (showPieces)
            AddToShatterList(cell);
    }
    if (block.type == 7 || block.type == 8)
        DropItem(block);
    UncoverNeighbours(cell);
    game.stage.blocksLeft -= 1;
    if (showPieces)
        SetPieceVelocities(block, ball);
}

void Crack(Block& block, int32_t type)
{
    RestartSound(SoundCrack);
    block.type = type;
}

// Whether a ball of radius s bounces off a block of this type (after the hit) or
// goes on through the place where it stood.
bool Rebounds(int32_t type, int s)
{
    // Called with the type after the hit. A type-0 block cracked by a small ball is type 1 by
    // then, and Rebounds(1, 4) still reflects. A type-0 block broken by a normal ball keeps type
    // 0, so that ball reflects while a big ball passes.
    switch (type) {
    case 0:
    case 4:
    case 7:
    case 10:
    case 16: return s != 16;
    case 1:
    case 8:
    case 11:
    case 17: return s == 4;
    default: return true;
    }
}

int ArrowOf(int32_t type)
{
    switch (type) {
    case 12: return ArrowUp;
    case 13: return ArrowDown;
    case 14: return ArrowLeft;
    case 15: return ArrowRight;
    default: return 0;
    }
}

// Blocks of types 16 and 17 give way only to a hit from above. Returns 1 when the
// block broke, with the face found on the way.
bool HitTopOnly(MovingBall& ball, int cell, int* face)
{
    Block& block = game.stage.blocks[cell];
    *face = HitFace(ball, cell);
    // Any other face, the bottom corners included, reflects the ball right here. Even a big ball
    // that Rebounds would let through is stopped from below, and HitBlock then skips its own
    // rebound.
    if (*face != FaceTop && *face != FaceTopRight && *face != FaceTopLeft) {
        RestartSound(SoundBounce);
        ReflectFromFace(ball, cell, *face);
        return false;
    }
    // A small ball from above cracks type 16 to 17 instead of breaking it. Type 17, or type 16 hit
    // by a larger ball, breaks.
    if (block.type == 16 && ball.size == 4) {
        block.type = 17;
        RestartSound(SoundCrack);
        ReflectFromFace(ball, cell, *face);
        return false;
    }
    BreakBlock(cell, ball);
    return true;
}

struct HitResult {
    int arrow = 0;  // the arrow touched, if any
    bool brokeRepeller = false;
};

HitResult HitBlock(MovingBall& ball, int cell)
{
    Block& block = game.stage.blocks[cell];
    const int s = ball.size;
    const int32_t type = block.type;
    HitResult result;
    // Stays -1 unless HitTopOnly already found the face; reusing it saves a second HitFace on a
    // ball that has not moved.
    int face = -1;
    if (type == 0 && s == 4) {
        Crack(block, 1);
    } else if (type == 2 && s != 16) {
        Crack(block, s == 4 ? 3 : 4);
    } else if (type == 3 && s == 4) {
        Crack(block, 4);
    } else if (type == 5) {
        RestartSound(SoundBounce);
    } else if (type == 10 && s == 4) {
        Crack(block, 11);
    } else if (type == 7 && s == 4) {
        Crack(block, 8);
    } else if (ArrowOf(type) != 0) {
        result.arrow = ArrowOf(type);
        return result;
    } else if (type == 16 || type == 17) {
        if (!HitTopOnly(ball, cell, &face))
            return result;
    } else {
        result.brokeRepeller = IsRepeller(type);
        BreakBlock(cell, ball);
    }
    if (Rebounds(block.type, s))
        ReflectFromFace(ball, cell, face >= 0 ? face : HitFace(ball, cell));
    return result;
}

}  // namespace

int NeighbourCell(double x, double y, int n)
{
    // Example: a ball at (192, 184) gives row 168 / 16 = 10 and column 176 / 32 = 5.5, truncated
    // to 5. So n = 4 is that cell and n = 0 is the cell one row up and one column left.
    const int row = GridCoordinate((y - 16) / 16);
    const int column = GridCoordinate((x - 16) / 32);
    return kGridColumns * (row - 1 + n / 3) + (column - 1 + n % 3);
}

int BallTouchesCell(int cell, double x, double y, int s)
{
    const double left = 16 + 32 * (cell % kGridColumns);
    const double top = 16 + 16 * (cell / kGridColumns);
    const double right = left + 32, bottom = top + 16;
    // Together the three tests form the block's rectangle grown by s with rounded corners: the
    // band widened sideways, the band widened up and down, and a circle of radius s at each
    // corner.
    if (left - s < x && x < right + s && top < y && y < bottom)
        return 1;
    if (left < x && x < right && top - s < y && y < bottom + s)
        return 1;
    const double s2 = s * s;
    const auto nearCorner = [&](double cx, double cy) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < s2; };
    return nearCorner(left, top) || nearCorner(right, top) || nearCorner(right, bottom) || nearCorner(left, bottom);
}

int CollideWithBlocks(MovingBall& ball)
{
    int arrows = 0;
    int brokeRepeller = 0;
    for (int n = 0; n < 9; ++n) {
        // The neighbourhood follows the ball as earlier cells move it.
        const int cell = NeighbourCell(ball.x, ball.y, n);
        // Blocks that are not Solid are skipped, including a block broken earlier in this same
        // pass.
        if (cell < 0 || cell >= kCellCount || game.stage.blocks[cell].state != Solid)
            continue;
        if (!BallTouchesCell(cell, ball.x, ball.y, ball.size))
            continue;
        const HitResult hit = HitBlock(ball, cell);
        arrows |= hit.arrow;
        brokeRepeller |= hit.brokeRepeller ? 1 : 0;
    }
    // Arrow pushes replace the velocity component outright. Up wins over down and left over right,
    // and the two axes are set independently.
    if (arrows & ArrowUp)
        ball.vy = -kArrowSpeed;
    else if (arrows & ArrowDown)
        ball.vy = kArrowSpeed;
    if (arrows & ArrowLeft)
        ball.vx = -kArrowSpeed;
    else if (arrows & ArrowRight)
        ball.vx = kArrowSpeed;
    return brokeRepeller;
}
