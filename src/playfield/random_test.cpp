// The one generator: seed = seed * 214013 + 2531011, result bits 16..30.
#include <gtest/gtest.h>

#include "playfield/random.h"
#include "state/game_state.h"

TEST(Random, FollowsTheLinearCongruentialRule)
{
    game = GameState{};
    SeedRandom(0);
    EXPECT_EQ(NextRandom(), 38);  // 2531011 >> 16
    EXPECT_EQ(game.randomSeed, 2531011u);
    EXPECT_EQ(NextRandom(), 7719);  // next seed 505908858
    SeedRandom(0xFFFFFFFFu);
    EXPECT_EQ(NextRandom(), 35);  // wraps: seed 2316998
}
