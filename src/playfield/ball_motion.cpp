#include <cmath>

#include "platform/host.h"
#include "playfield/block_hits.h"
#include "playfield/playfield.h"
#include "playfield/repulsion.h"
#include "sound/game_sounds.h"
#include "state/game_state.h"

namespace {

constexpr double kPaddleRestY = 440;
constexpr double kPaddleDownY = 472;
constexpr double kPaddleSpeed = 2;
constexpr double kDegree = 0.017453292519944444;
constexpr double kWallBounce = 0.95;

// Velocities after gravity and the repellers' push, one per ball of the step.
double pushedVx[kBallCapacity];
double pushedVy[kBallCapacity];

double Motion(double velocity) { return velocity * 100 / game.frame.simFps; }

void MovePaddle()
{
    StageState& stage = game.stage;
    int cx = 0, cy = 0;
    GetCursorPosition(&cx, &cy);
    stage.paddleSwing = (stage.paddleSwing + cx - stage.paddleX) * 0.5;
    stage.paddleX = cx;
    // The paddle stays between the walls, and so does the cursor.
    const int h = stage.paddleHalfWidth;
    if (cx < 8 * h + 16) {
        stage.paddleX = 8 * h + 16;
        SetCursorPosition(stage.paddleX, cy);
    } else if (cx > 8 * (62 - h)) {
        stage.paddleX = 8 * (62 - h);
        SetCursorPosition(stage.paddleX, cy);
    }

    // The ends are tested before the move, so the paddle may pass them by a step.
    if (game.input.leftButtonDown) {
        if (stage.paddleY < kPaddleDownY) {
            stage.paddleVy = kPaddleSpeed;
        } else {
            stage.paddleVy = 0;
            stage.paddleY = kPaddleDownY;
        }
    } else if (stage.paddleY > kPaddleRestY) {
        stage.paddleVy = -kPaddleSpeed;
    } else {
        stage.paddleVy = 0;
        stage.paddleY = kPaddleRestY;
    }
    stage.paddleY += Motion(stage.paddleVy);
}

// Whether a ball of radius r at (x, y) would overlap the paddle, a wall or a block.
bool HasRoom(double x, double y, int r)
{
    const StageState& stage = game.stage;
    const int w = 8 * stage.paddleHalfWidth;
    if (stage.paddleX - w - r < x && x < stage.paddleX + w + r && stage.paddleY - 8 - r < y && y < stage.paddleY + 16)
        return false;
    if (x < 16 + r || x > 496 - r || y < 16 + r || y > 480 - r)
        return false;
    for (int n = 0; n < 9; ++n) {
        const int cell = NeighbourCell(x, y, n);
        if (cell >= 0 && cell < kCellCount && stage.blocks[cell].state == Solid && BallTouchesCell(cell, x, y, r))
            return false;
    }
    return true;
}

// A ball grows or shrinks to the current size only where it has room for it.
void ResizeWhenRoom(MovingBall& ball)
{
    const int size = game.stage.ballSize;
    if (ball.size == size || !HasRoom(ball.x, ball.y, size))
        return;
    RestartSound(size > ball.size ? SoundGrow : SoundShrink);
    ball.size = size;
}

void BounceOffPaddle(MovingBall& ball)
{
    const StageState& stage = game.stage;
    const int w = 8 * stage.paddleHalfWidth;
    const int s = ball.size;
    if (!(stage.paddleX - w < ball.x && ball.x < stage.paddleX + w && stage.paddleY - 8 - s < ball.y
          && ball.y < stage.paddleY + 16))
        return;
    RestartSound(SoundBounce);
    // The speed relative to the paddle's own is reflected, then turned by the swing.
    const double a = stage.paddleSwing * kDegree;
    const double d = stage.paddleVy - ball.vy;
    double vx = ball.vx * std::cos(a) - d * std::sin(a);
    double vy = d * std::cos(a) + ball.vx * std::sin(a);
    // Reverse gravity lifts the floor on the upward speed.
    if (vy > -3.7 && stage.gravity > 0)
        vy = -3.7;
    else if (vy < -6.5)
        vy = -6.5;
    if (vx > 4)
        vx = 4;
    else if (vx < -4)
        vx = -4;
    ball.vx = vx;
    ball.vy = vy;
    ball.y = stage.paddleY - 8 - s;
}

// The overshoot past a wall line, mirrored by the new speed over the step's
// movement. When that movement is zero, or the mirrored overshoot would carry the
// ball out of [low, high], the ball is put on the line instead.
double MirrorPastLine(double position, double line, double velocity, double moved, double low, double high)
{
    const double mirrored = line + (position - line) * velocity / moved;
    return mirrored >= low && mirrored <= high ? mirrored : line;
}

void BounceOffWalls(MovingBall& ball, double ox, double oy)
{
    const double s = ball.size;
    const double left = 16 + s, right = 496 - s, ceiling = 16 + s, floor = 480 - s;
    if (ball.x < left) {
        ball.vx = -kWallBounce * ball.vx;
        ball.x = MirrorPastLine(ball.x, left, ball.vx, ball.x - ox, left, right);
    }
    if (ball.x > right) {
        ball.vx = -kWallBounce * ball.vx;
        ball.x = MirrorPastLine(ball.x, right, ball.vx, ball.x - ox, left, right);
    }
    if (ball.y < ceiling) {
        ball.vy = -kWallBounce * ball.vy;
        ball.y = MirrorPastLine(ball.y, ceiling, ball.vy, ball.y - oy, ceiling, floor);
    }
}

void MoveBalls()
{
    StageState& stage = game.stage;
    const double gravityStep = Motion(stage.gravity);
    GatherRepellers();
    const int count = stage.ballCount;
    // Pushes are worked out a few balls ahead, so a broken repeller costs little.
    int pushedUpTo = 0;
    // Lost balls drop out and the rest close up in order.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (i == pushedUpTo) {
            pushedUpTo = i + kPushAhead < count ? i + kPushAhead : count;
            PushBalls(i, pushedUpTo, gravityStep, pushedVx, pushedVy);
        }
        const Ball& stored = stage.balls[i];
        MovingBall ball = {stored.x, stored.y, pushedVx[i], pushedVy[i], stored.size};
        ball.x = stored.x + Motion(ball.vx);
        ball.y = stored.y + Motion(ball.vy);
        ResizeWhenRoom(ball);
        BounceOffPaddle(ball);
        BounceOffWalls(ball, stored.x, stored.y);
        if (ball.y > 480 - ball.size) {
            stage.ballCount -= 1;
            continue;
        }
        if (CollideWithBlocks(ball)) {
            // Every later ball feels the field without the broken repeller.
            GatherRepellers();
            pushedUpTo = i + 1;
        }
        stage.balls[kept++] = Ball{ball.x, ball.y, ball.vx, ball.vy, ball.size};
    }
}

}  // namespace

void StepPlayfield()
{
    MovePaddle();
    MoveBalls();
}

void LaunchBall()
{
    StageState& stage = game.stage;
    if (stage.ballCount >= kBallCapacity || game.scene != Play || (stage.infiniteBalls != 1 && stage.ballsLeft <= 0))
        return;
    RestartSound(SoundLaunch);
    stage.balls[stage.ballCount++] =
        Ball{double(stage.paddleX), stage.paddleY - 8 - stage.ballSize, 0.8, -4.0, stage.ballSize};
    if (stage.infiniteBalls == 0)
        stage.ballsLeft -= 1;
}
