#pragma once
// Which face of a block a ball came in through, and the rebound from that face.
#include "playfield/block_hits.h"

// Numbered clockwise from the top.
enum BlockFace : int {
    FaceTop = 0,
    FaceTopRight = 1,
    FaceRight = 2,
    FaceBottomRight = 3,
    FaceBottom = 4,
    FaceBottomLeft = 5,
    FaceLeft = 6,
    FaceTopLeft = 7,
};

// The face the ball's back direction passes through, with corner hits beside a
// covered side turned to the open face.
int HitFace(const MovingBall& ball, int cell);
// Reverses the speed across the face (0.95 of it) and puts the ball against it.
void ReflectFromFace(MovingBall& ball, int cell, int face);
