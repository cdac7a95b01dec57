#include "playfield/repulsion.h"

#include <cmath>

#include "state/game_state.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Eight balls, each summing its repellers' pushes in order.
void PushLanesPlain(const double* ox, const double* oy, double* vx, double* vy, double simFps)
{
    for (int r = 0; r < repellers.count; ++r) {
        const double bx = repellers.x[r], by = repellers.y[r];
        for (int lane = 0; lane < kLanes; ++lane) {
            const double dx = bx - ox[lane], dy = by - oy[lane];
            const double d2 = dx * dx + dy * dy;
            if (!(d2 >= kNoDirection2))
                continue;
            const double d = std::sqrt(d2);
            const double k = -17 / d2 * 100 / simFps;
            vx[lane] += k * dx / d;
            vy[lane] += k * dy / d;
        }
    }
}

#if defined(__x86_64__)
// GCC 12's own intrinsics trip its maybe-uninitialized check.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The same sums in the lanes of one register: every operation is the same IEEE
// operation on each lane, so the results are those of the plain loop.
__attribute__((target("avx512f"))) void PushLanesAvx512(const double* ox, const double* oy, double* vx, double* vy,
                                                        double simFps)
{
    const __m512d x = _mm512_loadu_pd(ox), y = _mm512_loadu_pd(oy);
    const __m512d fps = _mm512_set1_pd(simFps), strength = _mm512_set1_pd(-17), hundred = _mm512_set1_pd(100);
    const __m512d nearest = _mm512_set1_pd(kNoDirection2), one = _mm512_set1_pd(1);
    __m512d sumX = _mm512_loadu_pd(vx), sumY = _mm512_loadu_pd(vy);
    for (int r = 0; r < repellers.count; ++r) {
        const __m512d dx = _mm512_sub_pd(_mm512_set1_pd(repellers.x[r]), x);
        const __m512d dy = _mm512_sub_pd(_mm512_set1_pd(repellers.y[r]), y);
        const __m512d d2 = _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy));
        const __mmask8 pushes = _mm512_cmp_pd_mask(d2, nearest, _CMP_GE_OQ);
        const __m512d safe2 = _mm512_mask_blend_pd(pushes, one, d2);
        const __m512d d = _mm512_sqrt_pd(safe2);
        const __m512d k = _mm512_div_pd(_mm512_mul_pd(_mm512_div_pd(strength, safe2), hundred), fps);
        sumX = _mm512_mask_add_pd(sumX, pushes, sumX, _mm512_div_pd(_mm512_mul_pd(k, dx), d));
        sumY = _mm512_mask_add_pd(sumY, pushes, sumY, _mm512_div_pd(_mm512_mul_pd(k, dy), d));
    }
    _mm512_storeu_pd(vx, sumX);
    _mm512_storeu_pd(vy, sumY);
}
#pragma GCC diagnostic pop
#endif

void PushLanes(const double* ox, const double* oy, double* vx, double* vy, double simFps)
{
#if defined(__x86_64__)
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    if (avx512) {
        PushLanesAvx512(ox, oy, vx, vy, simFps);
        return;
    }
#endif
    PushLanesPlain(ox, oy, vx, vy, simFps);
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
