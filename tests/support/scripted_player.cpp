#include "support/scripted_player.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/headless.h"
#include "shell/host.h"
#include "state/game_state.h"
#include "support/counted_block.h"

namespace {

constexpr uint32_t kStallMs = 15000;  // no block broken this long: another ball
constexpr double kMaxTurn = 30;       // degrees the swing may turn a bounce

struct Crossing {
    double x;   // where the ball meets the paddle's line
    int steps;  // steps until then
    double vx, vy;
};

// Steps the ball under gravity to the paddle's line, folding its path at the walls.
Crossing PredictCrossing(const Ball& ball)
{
    const StageState& stage = game.stage;
    const double perStep = 100 / game.frame.simFps;
    const double line = stage.paddleY - 8 - ball.size;
    const double low = 16 + ball.size, high = 496 - ball.size;
    Crossing c{ball.x, 0, ball.vx, ball.vy};
    double y = ball.y;
    while (y <= line && c.steps < 2000) {
        c.vy += stage.gravity * perStep;
        c.x += c.vx * perStep;
        y += c.vy * perStep;
        if (c.x < low || c.x > high) {
            c.vx = -c.vx;
            c.x = c.x < low ? 2 * low - c.x : 2 * high - c.x;
        }
        c.steps += 1;
    }
    return c;
}

// The falling ball nearest to the paddle, else the lowest ball; -1 for none.
int TargetBall()
{
    const StageState& stage = game.stage;
    int best = -1;
    for (int i = 0; i < stage.ballCount; ++i) {
        const Ball& ball = stage.balls[i];
        if (best < 0)
            best = i;
        const Ball& chosen = stage.balls[best];
        const bool falling = ball.vy > 0, chosenFalling = chosen.vy > 0;
        if ((falling && !chosenFalling) || (falling == chosenFalling && ball.y > chosen.y))
            best = i;
    }
    return best;
}

// Whether a ball from (x0, y0) below can break the block in `cell` straight away:
// silver breaks only from above; an arrow lets the ball through unless it sends
// the ball back or aside; anything else solid on the way would stop it first.
bool InSight(double x0, double y0, int cell)
{
    const Block& target = game.stage.blocks[cell];
    if (target.type == 16 || target.type == 17)
        return false;
    const double x1 = 32 + 32 * (cell % 15), y1 = 24 + 16 * (cell / 15);
    const int against = y1 < y0 ? 13 : 12;
    const int aside = x1 > x0 ? 14 : 15;
    const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 4);
    for (int k = 1; k < steps; ++k) {
        const double x = x0 + (x1 - x0) * k / steps, y = y0 + (y1 - y0) * k / steps;
        const int row = static_cast<int>(y - 16) / 16, column = static_cast<int>(x - 16) / 32;
        if (row < 0 || row > 25 || column < 0 || column > 14)
            continue;
        const int on = 15 * row + column;
        const Block& block = game.stage.blocks[on];
        const bool arrow = block.type >= 12 && block.type <= 15;
        if (on != cell && block.state == Solid && (!arrow || block.type == against || block.type == aside))
            return false;
    }
    return true;
}

// One of the counted blocks still standing that the ball can reach in a straight
// line from (x0, y0), taking turns; when none is in sight, a point somewhere above
// so that the ball tries new ways round. False when nothing is left to break.
bool AimPoint(int turn, double x0, double y0, double* x, double* y)
{
    int counted = 0, seen = 0;
    bool sight[kCellCount] = {};
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (StandingCounted(game.stage.blocks[cell])) {
            counted += 1;
            sight[cell] = InSight(x0, y0, cell);
            seen += sight[cell];
        }
    }
    if (counted == 0)
        return false;
    if (seen == 0) {
        *x = 16 + 480 * ((turn * 37) % 16) / 15.0;
        *y = 16;
        return true;
    }
    int pick = (turn * 7) % seen;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (sight[cell] && pick-- == 0) {
            *x = 32 + 32 * (cell % 15);
            *y = 24 + 16 * (cell / 15);
        }
    }
    return true;
}

// The paddle's sideways jump that turns this bounce toward (tx, ty): a swing of a
// degrees needs a jump of 2a - swing in the step of the hit, 4a - swing a step later.
double SwingJump(const ScriptedPlayer& player, const Crossing& c, double ballSize)
{
    const StageState& stage = game.stage;
    const double lineY = stage.paddleY - 8 - ballSize;
    double tx = 0, ty = 0;
    if (!AimPoint(player.bounces, c.x, lineY, &tx, &ty))
        return 0;
    const double want = std::atan2(ty - lineY, tx - c.x);
    const double now = std::atan2(stage.paddleVy - c.vy, c.vx);
    double turn = (want - now) * 180 / M_PI;
    turn = std::remainder(turn, 360.0);
    turn = std::fmax(-kMaxTurn, std::fmin(kMaxTurn, turn));
    const double jump = (c.steps <= 1 ? 2 : 4) * turn - stage.paddleSwing;
    // The ball must still land on the paddle.
    const double reach = 8 * stage.paddleHalfWidth - 4;
    const double lowest = c.x - reach - stage.paddleX, highest = c.x + reach - stage.paddleX;
    return std::fmax(lowest, std::fmin(highest, jump));
}

bool CanLaunch()
{
    const StageState& stage = game.stage;
    return game.scene == Play && stage.ballCount < kBallCapacity && (stage.infiniteBalls == 1 || stage.ballsLeft > 0);
}

// Balls a frame released sit on the centre of a broken red or cyan block at the
// end of the list, not yet moved.
int ReleasedAtEnd()
{
    const StageState& stage = game.stage;
    int released = 0;
    for (int i = stage.ballCount - 1; i >= 0; --i) {
        const Ball& ball = stage.balls[i];
        const double column = (ball.x - 32) / 32, row = (ball.y - 24) / 16;
        if (column != std::floor(column) || row != std::floor(row) || column < 0 || column > 14 || row < 0 || row > 25)
            break;
        const Block& block = stage.blocks[15 * static_cast<int>(row) + static_cast<int>(column)];
        if (block.state == Solid || (block.type != 6 && block.type != 9))
            break;
        released += 1;
    }
    return released;
}

// Where the mouse goes this frame, and whether to launch.
bool Decide(ScriptedPlayer& player, uint32_t frameMs)
{
    const StageState& stage = game.stage;
    if (stage.blocksLeft != player.lastBlocksLeft) {
        player.lastBlocksLeft = stage.blocksLeft;
        player.sinceProgressMs = 0;
    }
    player.sinceProgressMs += frameMs;
    const int target = TargetBall();
    if (target >= 0) {
        const Ball& ball = stage.balls[target];
        const Crossing c = PredictCrossing(ball);
        double x = c.x;
        if (ball.vy > 0 && c.steps <= 2) {
            x = stage.paddleX + SwingJump(player, c, ball.size);
            player.bounces += 1;
        }
        // A mouse stops at the display's edge.
        HeadlessMoveMouse(std::clamp(static_cast<int>(std::lround(x)), 0, 639), 300);
    }
    if (CanLaunch() && (target < 0 || player.sinceProgressMs > kStallMs)) {
        player.stalls += target >= 0;
        player.sinceProgressMs = 0;
        return true;
    }
    return false;
}

}  // namespace

bool PlayFrame(ScriptedPlayer& player, uint32_t frameMs)
{
    const StageState& stage = game.stage;
    const int launches = game.scene == Play && Decide(player, frameMs) ? 1 : 0;
    if (launches)
        PostHostMessage(HostMessage{HostMessageKind::RightButtonDown});
    const int before = stage.ballCount;
    HeadlessAdvanceTick(frameMs);
    int exitCode = 0;
    if (RunLoopPass(&exitCode) == 0)
        return false;
    const int released = ReleasedAtEnd();
    player.launched += launches;
    player.released += released;
    player.lost += before + launches + released - stage.ballCount;
    return true;
}
