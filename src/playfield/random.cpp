/*
 * A linear congruential generator whose whole state is game.randomSeed, shared program-wide.
 */
#include "playfield/random.h"

#include "state/game_state.h"

void SeedRandom(uint32_t seed) { game.randomSeed = seed; }

int32_t NextRandom()
{
    // Unsigned arithmetic wraps modulo 2^32: a seed of 0xFFFFFFFF steps to 2316998 with no
    // overflow.
    game.randomSeed = game.randomSeed * 214013u + 2531011u;
    return static_cast<int32_t>((game.randomSeed >> 16) & 0x7FFF);
}
