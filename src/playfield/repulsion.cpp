#include "playfield/repulsion.h"

#include <cmath>
#include <cstdint>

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

// Square roots and quotients rounded exactly as the hardware does, from fused
// multiply-adds: the divider would otherwise set the pace. A candidate is the
// correctly rounded result unless the exact value lies within 2^-22 of a gap of a
// midpoint between two doubles: such lanes are rare, and found, and the divider
// works them out again.

// 2^-53 - 2^-74: the gap between doubles is 2^-52 of their power of two; this is
// half of it less 2^-22 of it.
constexpr double kHalfGapMargin = 0x1.fffffp-54;

// Clears the lanes of `ok` where `distance`, how far the exact value may lie from
// candidate c, comes near half the gap below c (the smaller gap when c is a power
// of two), where rounding the other way could be right.
__attribute__((target("avx512f"), always_inline)) inline __mmask8 ClearOfMidpoints(__m512d c, __m512d distance,
                                                                                   __mmask8 ok)
{
    const __m512i below = _mm512_sub_epi64(_mm512_castpd_si512(c), _mm512_set1_epi64(1));
    const __m512i exponent = _mm512_and_si512(below, _mm512_set1_epi64(0x7FF0000000000000));
    const __m512d limit = _mm512_mul_pd(_mm512_castsi512_pd(exponent), _mm512_set1_pd(kHalfGapMargin));
    return _mm512_mask_cmp_pd_mask(ok, _mm512_abs_pd(distance), limit, _CMP_LT_OQ);
}

// a / b for b > 0 and a not 0, given y within 2^-45 of 1 / b.
__attribute__((target("avx512f"), always_inline)) inline __m512d Quotient(__m512d a, __m512d b, __m512d y, __mmask8* ok)
{
    const __m512d q0 = _mm512_mul_pd(a, y);
    const __m512d q1 = _mm512_fmadd_pd(_mm512_fnmadd_pd(b, q0, a), y, q0);
    *ok = ClearOfMidpoints(q1, _mm512_mul_pd(_mm512_fnmadd_pd(b, q1, a), y), *ok);
    return q1;
}

// The same where a may be 0: the quotient keeps the sign of that zero.
__attribute__((target("avx512f"), always_inline)) inline __m512d SignedQuotient(__m512d a, __m512d b, __m512d y,
                                                                                __mmask8* ok)
{
    const __m512i sign = _mm512_set1_epi64(INT64_MIN);
    return _mm512_castsi512_pd(
        _mm512_ternarylogic_epi64(_mm512_castpd_si512(Quotient(a, b, y, ok)), _mm512_castpd_si512(a), sign, 0xD8));
}

// The square root of x > 0, and h within 2^-50 of 1 / (2 sqrt(x)).
__attribute__((target("avx512f"), always_inline)) inline __m512d SquareRoot(__m512d x, __m512d* h, __mmask8* ok)
{
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d y = _mm512_rsqrt14_pd(x);
    __m512d g = _mm512_mul_pd(x, y);
    *h = _mm512_mul_pd(half, y);
    for (int round = 0; round < 2; ++round) {
        const __m512d e = _mm512_fnmadd_pd(g, *h, half);
        g = _mm512_fmadd_pd(g, e, g);
        *h = _mm512_fmadd_pd(*h, e, *h);
    }
    const __m512d s = _mm512_fmadd_pd(_mm512_fnmadd_pd(g, g, x), *h, g);
    *ok = ClearOfMidpoints(s, _mm512_mul_pd(_mm512_fnmadd_pd(s, s, x), *h), *ok);
    return s;
}

// The same sums in the lanes of one register: every result is the same correctly
// rounded IEEE operation on each lane, so the sums are those of the plain loop.
__attribute__((target("avx512f"))) void PushLanesAvx512(const double* ox, const double* oy, double* vx, double* vy,
                                                        double simFps)
{
    const __m512d x = _mm512_loadu_pd(ox), y = _mm512_loadu_pd(oy);
    const __m512d fps = _mm512_set1_pd(simFps), perFps = _mm512_set1_pd(1 / simFps);
    const __m512d strength = _mm512_set1_pd(-17), hundred = _mm512_set1_pd(100);
    const __m512d nearest = _mm512_set1_pd(kNoDirection2), one = _mm512_set1_pd(1);
    __m512d sumX = _mm512_loadu_pd(vx), sumY = _mm512_loadu_pd(vy);
    for (int r = 0; r < repellers.count; ++r) {
        const __m512d dx = _mm512_sub_pd(_mm512_set1_pd(repellers.x[r]), x);
        const __m512d dy = _mm512_sub_pd(_mm512_set1_pd(repellers.y[r]), y);
        const __m512d d2 = _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy));
        const __mmask8 pushes = _mm512_cmp_pd_mask(d2, nearest, _CMP_GE_OQ);
        const __m512d safe2 = _mm512_mask_blend_pd(pushes, one, d2);
        __mmask8 ok = 0xFF;
        __m512d halfInverse;
        __m512d d = SquareRoot(safe2, &halfInverse, &ok);
        const __m512d inverse = _mm512_add_pd(halfInverse, halfInverse);
        const __m512d inverse2 = _mm512_mul_pd(inverse, inverse);
        const __m512d a = _mm512_mul_pd(Quotient(strength, safe2, inverse2, &ok), hundred);
        __m512d k = Quotient(a, fps, perFps, &ok);
        __m512d pushX = _mm512_div_pd(_mm512_mul_pd(k, dx), d);
        __m512d pushY = SignedQuotient(_mm512_mul_pd(k, dy), d, inverse, &ok);
        if (ok != 0xFF) {
            d = _mm512_sqrt_pd(safe2);
            k = _mm512_div_pd(_mm512_mul_pd(_mm512_div_pd(strength, safe2), hundred), fps);
            pushX = _mm512_div_pd(_mm512_mul_pd(k, dx), d);
            pushY = _mm512_div_pd(_mm512_mul_pd(k, dy), d);
        }
        sumX = _mm512_mask_add_pd(sumX, pushes, sumX, pushX);
        sumY = _mm512_mask_add_pd(sumY, pushes, sumY, pushY);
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
