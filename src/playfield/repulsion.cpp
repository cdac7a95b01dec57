#include "playfield/repulsion.h"

#include <cmath>

#include "state/game_state.h"

namespace {

// Closer than this (a millionth of a pixel) the push has no direction to speak of
// and would grow without bound: such a repeller is passed over.
constexpr double kNoDirection2 = 1e-12;
constexpr int kLanes = 8;

struct RepellerList {
    double x[kCellCount];
    double y[kCellCount];
    int count;
};

RepellerList repellers;

void PushLanes(const double* ox, const double* oy, double* vx, double* vy, double simFps)
{
    for (int r = 0; r < repellers.count; ++r) {
        const double bx = repellers.x[r], by = repellers.y[r];
        for (int lane = 0; lane < kLanes; ++lane) {
            const double dx = bx - ox[lane], dy = by - oy[lane];
            const double d2 = dx * dx + dy * dy;
            const bool pushes = d2 >= kNoDirection2;
            const double safe2 = pushes ? d2 : 1.0;
            const double d = std::sqrt(safe2);
            const double k = -17 / safe2 * 100 / simFps;
            const double pushX = vx[lane] + k * dx / d;
            const double pushY = vy[lane] + k * dy / d;
            vx[lane] = pushes ? pushX : vx[lane];
            vy[lane] = pushes ? pushY : vy[lane];
        }
    }
}

}  // namespace

void GatherRepellers()
{
    repellers.count = 0;
    for (const Block& block : game.stage.blocks) {
        if (block.state == Solid && (block.type == 10 || block.type == 11)) {
            repellers.x[repellers.count] = block.pieceX[0] + 14;
            repellers.y[repellers.count] = block.pieceY[0] + 6;
            repellers.count += 1;
        }
    }
}

void PushBalls(int first, int last, double gravityStep, double* vx, double* vy)
{
    const Ball* balls = game.stage.balls;
    const double simFps = game.frame.simFps;
    for (int start = first; start < last; start += kLanes) {
        double ox[kLanes], oy[kLanes], lanesVx[kLanes], lanesVy[kLanes];
        const int lanes = last - start < kLanes ? last - start : kLanes;
        for (int lane = 0; lane < kLanes; ++lane) {
            // Spare lanes repeat the last ball and are thrown away.
            const Ball& ball = balls[start + (lane < lanes ? lane : lanes - 1)];
            ox[lane] = ball.x;
            oy[lane] = ball.y;
            lanesVx[lane] = ball.vx;
            lanesVy[lane] = ball.vy + gravityStep;
        }
        if (repellers.count > 0)
            PushLanes(ox, oy, lanesVx, lanesVy, simFps);
        for (int lane = 0; lane < lanes; ++lane) {
            vx[start + lane] = lanesVx[lane];
            vy[start + lane] = lanesVy[lane];
        }
    }
}
