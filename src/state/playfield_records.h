#pragma once
// The records of a stage in play: its grid of blocks, the balls and the items.
#include <cstdint>

constexpr int kGridColumns = 15;
constexpr int kGridRows = 26;
constexpr int kCellCount = kGridColumns * kGridRows;  // index = 15 * row + column
constexpr int kPiecesPerBlock = 32;                   // 8 across, 4 down, 4 x 4 px each
constexpr int kBlockTypeCount = 18;
constexpr int kNoBlockType = 9999;  // a cell that never held a block
constexpr int kBallCapacity = 500;
constexpr int kItemKindCount = 7;

enum BlockState : int32_t {
    Empty = 1,
    Solid = 2,
    Shattering = 4,  // broken; its pieces fly
    Spawning = 8,    // a broken red or cyan block still releasing balls
};

// Sides covered by a neighbour or a wall.
enum CoverFlag : int32_t {
    CoverLeft = 1,
    CoverTop = 2,
    CoverRight = 4,
    CoverBottom = 8,
};

struct Block {
    int32_t state = Empty;
    int32_t type = kNoBlockType;
    int32_t coverFlags = 0;
    int32_t pieceAlive[kPiecesPerBlock] = {};  // 1 while the piece flies
    double pieceX[kPiecesPerBlock] = {};       // piece centres; piece 0 is also the
    double pieceY[kPiecesPerBlock] = {};       // block's reference point while it stands
    double pieceVx[kPiecesPerBlock] = {};
    double pieceVy[kPiecesPerBlock] = {};
};

struct Ball {
    double x = 0, y = 0;    // centre, px
    double vx = 0, vy = 0;  // px per hundredth of a second per step; vy < 0 is up
    int32_t size = 8;       // radius: 4, 8 or 16
};

enum ItemKind : int32_t {
    BigBall = 0,
    SmallBall = 1,
    WidePaddle = 2,
    NarrowPaddle = 3,
    MaxPaddle = 4,
    ReverseGravity = 5,
    InfiniteBalls = 6,
};

enum ItemState : int32_t {
    Falling = 1,
    Homing = 2,  // caught, flying to its place in the side panel
    Active = 4,  // in the side panel while its effect lasts
    Gone = 8,
};

struct Item {
    double x = 0, y = 0;    // centre, px
    double vx = 0, vy = 0;  // applied once per frame
    int32_t kind = BigBall;
    int32_t state = Gone;
};
