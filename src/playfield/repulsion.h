#pragma once
// The push of the repelling blocks (types 10 and 11) on the balls. The standing
// repellers' centres are kept in a compact list, and the push is worked out for
// many balls side by side; each ball still sums its repellers in cell order.

// Collects the centres of the standing repellers, in cell order.
void GatherRepellers();
// Balls worked out side by side.
constexpr int kPushAhead = 8;

// For balls [first, last) of the stage: the velocity after gravity (gravityStep
// added to vy) and every repeller's push from the ball's stored position.
void PushBalls(int first, int last, double gravityStep, double* vx, double* vy);
