#pragma once
// The stage in play: building it, stepping the paddle and balls, launching balls,
// and the items and pieces that breaking leaves behind.

constexpr double kStageDefaultGravity = 0.017;  // reverse gravity is -0.085

// Rebuilds stage game.run.stageIndex from the "DATA" picture and resets the stage.
void StartStage();
// One half-frame step of the paddle and every ball; the Play frame runs it twice.
void StepPlayfield();
// The right button: a new ball above the paddle when the rules allow one.
void LaunchBall();
// Once per Play frame: falling and caught items, flying pieces, released balls.
void UpdateItemsAndPieces();
