// Palette conversion with AVX-512 byte permutes: each 64 indices look up their
// blue, green and red bytes in 256-byte tables held in registers, then the three
// planes are interleaved into 64 pixels. Its cost does not depend on the picture.
#include "platform/palette_convert.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

constexpr int kVector = 64;

// GCC 12's own permute intrinsics trip its maybe-uninitialized check.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
ConvertWithVbmi(const Surface& frame, const DisplayPalette& palette, uint32_t* out, int outPitchPixels, int columns)
{
    // Unpacking works within 128-bit lanes; this order of the indices makes the
    // unpacked pixels come out in sequence: position 16L + 4k + j holds 16k + 4L + j.
    alignas(64) uint8_t order[kVector];
    for (int lane = 0; lane < 4; ++lane)
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j)
                order[16 * lane + 4 * k + j] = static_cast<uint8_t>(16 * k + 4 * lane + j);
    const __m512i shuffle = _mm512_load_si512(order);
    __m512i table[3][4];
    for (int channel = 0; channel < 3; ++channel)
        for (int quarter = 0; quarter < 4; ++quarter)
            table[channel][quarter] = _mm512_load_si512(palette.channels[channel] + kVector * quarter);
    const __m512i zero = _mm512_setzero_si512();

    for (int y = 0; y < frame.height; ++y, out += outPitchPixels) {
        const uint8_t* from = frame.pixels.data() + y * frame.pitch;
        for (int x = 0; x < columns; x += kVector) {
            const __m512i index = _mm512_permutexvar_epi8(shuffle, _mm512_loadu_si512(from + x));
            const __mmask64 upperHalf = _mm512_movepi8_mask(index);
            __m512i plane[3];
            for (int channel = 0; channel < 3; ++channel) {
                const __m512i low = _mm512_permutex2var_epi8(table[channel][0], index, table[channel][1]);
                const __m512i high = _mm512_permutex2var_epi8(table[channel][2], index, table[channel][3]);
                plane[channel] = _mm512_mask_blend_epi8(upperHalf, low, high);
            }
            const __m512i blueGreenLow = _mm512_unpacklo_epi8(plane[0], plane[1]);
            const __m512i blueGreenHigh = _mm512_unpackhi_epi8(plane[0], plane[1]);
            const __m512i redLow = _mm512_unpacklo_epi8(plane[2], zero);
            const __m512i redHigh = _mm512_unpackhi_epi8(plane[2], zero);
            _mm512_storeu_si512(out + x, _mm512_unpacklo_epi16(blueGreenLow, redLow));
            _mm512_storeu_si512(out + x + 16, _mm512_unpackhi_epi16(blueGreenLow, redLow));
            _mm512_storeu_si512(out + x + 32, _mm512_unpacklo_epi16(blueGreenHigh, redHigh));
            _mm512_storeu_si512(out + x + 48, _mm512_unpackhi_epi16(blueGreenHigh, redHigh));
        }
    }
}
#pragma GCC diagnostic pop

}  // namespace

int ConvertColumnsWithVectors(const Surface& frame, const DisplayPalette& palette, uint32_t* out, int outPitchPixels)
{
    static const bool supported = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
    const int columns = frame.width / kVector * kVector;
    if (!supported || columns == 0)
        return 0;
    ConvertWithVbmi(frame, palette, out, outPitchPixels, columns);
    return columns;
}

#else

int ConvertColumnsWithVectors(const Surface&, const DisplayPalette&, uint32_t*, int) { return 0; }

#endif
