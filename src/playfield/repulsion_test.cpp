// The repellers' push, worked out for eight balls at a time, against the rule
// written out plainly: the same bits for every ball, every repeller, any frame rate.
#include "playfield/repulsion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/headless/headless.h"
#include "playfield/playfield.h"
#include "state/game_state.h"

namespace {

// Both PushBalls and Reference add this same value to vy, so every ball's sum starts from
// identical bits whatever the round's simFps.
constexpr double kGravityStep = 0.017 * 100 / 60;

// Places piece 0 the way StartStage does, so the centre (piece 0 plus 14, plus 6) comes out at 32
// * column + 32, 16 * row + 24. For cell 155 (row 10, column 5), pieceX[0] and pieceY[0] are 178,
// giving the centre (192, 184).
void StandRepeller(int cell, int32_t type)
{
    Block& block = game.stage.blocks[cell];
    block.state = Solid;
    block.type = type;
    block.pieceX[0] = 16 + 32 * (cell % 15) + 2;
    block.pieceY[0] = 16 + 16 * (cell / 15) + 2;
}

// The rule as written: every standing repeller in cell order.
void Reference(const Ball& ball, double simFps, double* vx, double* vy)
{
    *vx = ball.vx;
    *vy = ball.vy + kGravityStep;
    // The reference reads the blocks directly and not the gathered list, so it also checks
    // GatherRepellers' filter and its cell order.
    for (const Block& block : game.stage.blocks) {
        if (block.state != Solid || (block.type != 10 && block.type != 11))
            continue;
        const double bx = block.pieceX[0] + 14, by = block.pieceY[0] + 6;
        const double d2 = (bx - ball.x) * (bx - ball.x) + (by - ball.y) * (by - ball.y);
        // This is the complement of the code's d2 >= 1e-12 for every d2 that is not NaN, so both
        // pass over the same repellers.
        if (d2 < 1e-12)
            continue;  // no direction to push in
        const double d = std::sqrt(d2);
        const double k = -17 / d2 * 100 / simFps;
        *vx += k * (bx - ball.x) / d;
        *vy += k * (by - ball.y) / d;
    }
}

// Compares the stored bits, so 0.0 and -0.0 differ: the test is stricter than ==.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Repulsion, OneRepellerPushesAwayWithItsStrength)
{
    game = GameState{};
    game.frame.simFps = 50;
    // The ball is 100 pixels to the right of the centre, so d2 = 10000 and d = 100.
    StandRepeller(15 * 10 + 5, 10);  // centre (192, 184)
    game.stage.balls[0] = Ball{292, 184, 0, 0, 8};
    GatherRepellers();
    double vx = 0, vy = 0;
    PushBalls(0, 1, 0, &vx, &vy);
    // k = -17 / 10000 * 100 / 50 = -0.0034 and dx = -100, so the push is k * -100 / 100 = +0.0034.
    // The expression follows the code's order of operations, so it must match exactly.
    EXPECT_EQ(vx, -17.0 / 10000 * 100 / 50 * -100 / 100);  // 0.0034, away to the right
    EXPECT_EQ(vy, 0.0);
}

TEST(Repulsion, EightAtATimeGivesTheRuleBitForBit)
{
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> across(16, 496), down(16, 480), speed(-7, 7), unit(0, 1);
    // These rates mix round values with values whose reciprocals are not exact doubles. Every
    // lane's quotient must match the plain division at all of them.
    const double rates[] = {30, 33.333333333333336, 60, 62.5, 144.00000000000003, 1000, 4017.5};
    int compared = 0;
    for (int round = 0; round < 60; ++round) {
        game = GameState{};
        const double simFps = rates[round % 7];
        game.frame.simFps = simFps;
        // One round in four stands a repeller on every cell, the most the list can hold. The other
        // rounds stand a random share.
        const double share = round % 4 == 0 ? 1.0 : unit(random);
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (unit(random) < share)
                StandRepeller(cell, unit(random) < 0.5 ? 10 : 11);
        }
        // Any block that is not Solid is left out by both sides. If cell 37 was empty, this
        // changes nothing.
        if (round % 5 == 1)
            game.stage.blocks[37].state = Shattering;  // a broken one pushes no more
        GatherRepellers();
        // 203 is 25 full groups of eight and then 3. The last group fills its 5 spare lanes with
        // ball 202, and their results must not be written.
        constexpr int kBalls = 203;
        for (int i = 0; i < kBalls; ++i) {
            Ball& ball = game.stage.balls[i];
            ball = Ball{across(random), down(random), speed(random), speed(random), 8};
            // Exact places: on a centre, whole distances, the same column, a power of two away.
            const double cx = 32 + 32 * (i % 15), cy = 24 + 16 * (i / 15 % 26);
            switch (i % 9) {
            // On a centre d2 is 0, so if that repeller stands it is passed over.
            case 0: ball.x = cx, ball.y = cy; break;
            // A 3-4-5 triangle: d2 = 25, and d = 5 exactly.
            case 1: ball.x = cx + 3, ball.y = cy + 4; break;
            // dx is 0 and vx starts at -0.0, so the sign of each zero in the sum is checked bit
            // for bit.
            case 2: ball.x = cx, ball.vx = -0.0; break;
            // 64 pixels away: d2 = 4096, a power of two.
            case 3: ball.x = cx + 64, ball.y = cy; break;
            // d2 is about 1e-14, under the 1e-12 limit, so this repeller is skipped.
            case 4: ball.x = cx + 1e-7, ball.y = cy; break;
            default: break;
            }
        }
        double vx[kBalls], vy[kBalls];
        PushBalls(0, kBalls, kGravityStep, vx, vy);
        for (int i = 0; i < kBalls; ++i) {
            double wantX = 0, wantY = 0;
            Reference(game.stage.balls[i], simFps, &wantX, &wantY);
            ASSERT_TRUE(SameBits(vx[i], wantX)) << "round " << round << " ball " << i << ": " << vx[i] << " " << wantX;
            ASSERT_TRUE(SameBits(vy[i], wantY)) << "round " << round << " ball " << i << ": " << vy[i] << " " << wantY;
            compared += 1;
        }
    }
    // Proves that no round left its ball loop early.
    EXPECT_EQ(compared, 60 * 203);
}

// Ball a breaks the repeller at row 10, column 5 from below in this step; ball b
// is far away. Returns b's velocity after one step.
Ball StepWith(bool breakerFirst, bool repellerStands)
{
    // The repeller at cell 57 always stands, so the field is never empty and the push is worked
    // out in every variant.
    HeadlessReset();
    game = GameState{};
    game.scene = Play;
    game.frame.simFps = 60;
    game.stage.paddleHalfWidth = 6;
    game.stage.paddleY = 440;
    game.stage.gravity = 0.017;
    StandRepeller(15 * 3 + 12, 10);
    if (repellerStands)
        StandRepeller(15 * 10 + 5, 10);
    const Ball breaker{192, 198, 0, -2, 8}, far{420, 300, 1, 0, 8};
    game.stage.balls[0] = breakerFirst ? breaker : far;
    game.stage.balls[1] = breakerFirst ? far : breaker;
    game.stage.ballCount = 2;
    StepPlayfield();
    // With no repeller at cell 155 there is nothing to break, so the cell stays Empty.
    EXPECT_EQ(game.stage.blocks[15 * 10 + 5].state, repellerStands ? Shattering : Empty);
    return game.stage.balls[breakerFirst ? 1 : 0];
}

// Within one step, a ball's place in the list decides whether it still feels a repeller that
// another ball broke in that step.
TEST(Repulsion, ABallAfterTheBreakerFeelsTheFieldWithoutTheBrokenRepeller)
{
    const Ball after = StepWith(true, true);
    const Ball without = StepWith(true, false);
    const Ball before = StepWith(false, true);
    // A ball after the breaker must come out bit for bit as if the repeller had never stood.
    EXPECT_TRUE(SameBits(after.vx, without.vx) && SameBits(after.vy, without.vy));
    EXPECT_FALSE(SameBits(before.vx, without.vx)) << "earlier in the list it was still pushed";
}

}  // namespace
