#pragma once
// What a ball does to the blocks it touches in one step, and the grid geometry the
// ball steps share: the 3 x 3 neighbourhood and the touch test.

// The working copy of one ball during a step.
struct MovingBall {
    double x, y;  // centre
    double vx, vy;
    int size;  // radius s
};

// Cell n (0..8, row by row) of the 3 x 3 neighbourhood around (x, y). Columns are
// not clipped, so the index may wrap to the far side or leave 0..389; the touch
// test rejects a wrapped cell.
int NeighbourCell(double x, double y, int n);
// 1 when a ball of radius s at (x, y) touches the block of `cell` (edges strict).
int BallTouchesCell(int cell, double x, double y, int s);

// The collision pass over the ball's neighbourhood: hits, breaks, rebounds and
// arrows. Returns 1 when it broke a repeller, which changes every later ball's push.
int CollideWithBlocks(MovingBall& ball);
