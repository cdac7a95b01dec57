#include "support/scripted_player.h"

#include <cmath>

#include "platform/headless/headless.h"
#include "shell/host.h"
#include "state/game_state.h"

namespace {

struct Aim {
    double x;       // where the ball will cross the paddle's line
    bool hitsSoon;  // within the coming frame
};

// Follows the ball straight to the paddle's line, folding the path at the walls.
Aim PredictCrossing(const Ball& ball)
{
    const StageState& stage = game.stage;
    const double perStep = 100 / game.frame.simFps;
    const double line = stage.paddleY - 8 - ball.size;
    if (ball.vy <= 0 || ball.y >= line)
        return {ball.x, false};
    const double steps = (line - ball.y) / (ball.vy * perStep);
    double x = ball.x + ball.vx * perStep * steps;
    const double low = 16 + ball.size, high = 496 - ball.size, span = high - low;
    x = std::fmod(std::fabs(x - low), 2 * span);
    x = low + (x > span ? 2 * span - x : x);
    return {x, steps <= 2.5};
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

// Mean x of the counted blocks still standing.
double BlocksCentre()
{
    double sum = 0;
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Block& block = game.stage.blocks[cell];
        if (block.state == Solid && block.type != 5 && (block.type < 12 || block.type > 15)) {
            sum += 32 + 32 * (cell % 15);
            count += 1;
        }
    }
    return count > 0 ? sum / count : 256;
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

}  // namespace

bool PlayFrame(PlayerTally& tally, uint32_t frameMs)
{
    const StageState& stage = game.stage;
    int launches = 0;
    if (game.scene == Play) {
        const int target = TargetBall();
        if (target < 0 && CanLaunch()) {
            PostHostMessage(HostMessage{HostMessageKind::RightButtonDown});
            launches = 1;
        } else if (target >= 0) {
            const Aim aim = PredictCrossing(stage.balls[target]);
            // Just before the hit a sideways jump swings the bounce toward the blocks.
            const int reach = 8 * stage.paddleHalfWidth - 6;
            const double toward = BlocksCentre() - aim.x;
            const int nudge = aim.hitsSoon ? (toward > 0 ? reach : -reach) : 0;
            HeadlessMoveMouse(static_cast<int>(aim.x) + (std::fabs(toward) < 16 ? 0 : nudge), 300);
        }
    }
    const int before = stage.ballCount;
    HeadlessAdvanceTick(frameMs);
    int exitCode = 0;
    if (RunLoopPass(&exitCode) == 0)
        return false;
    const int released = ReleasedAtEnd();
    tally.launched += launches;
    tally.released += released;
    tally.lost += before + launches + released - stage.ballCount;
    return true;
}
