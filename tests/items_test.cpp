// Items caught with the paddle, their effects and ends; pieces under reverse
// gravity; the cyan block's stream of balls; the music of the infinite item.
#include <gtest/gtest.h>

#include "playfield/random.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/sound_watch.h"
#include "support/stage_fixture.h"

namespace {

class Items : public StageGame {
protected:
    // A stage with one unbreakable keeper out of the way, the paddle at rest at 256.
    void Play()
    {
        PlayStage({"..............S"});
        MoveMouse(256, 300);
    }
    // Drops an item onto the paddle and lets the paddle catch it; its index.
    int Catch(int kind)
    {
        const int index = game.stage.itemCount++;
        game.stage.items[index] = Item{double(game.stage.paddleX), game.stage.paddleY - 8, 0, 0, kind, Falling};
        EXPECT_TRUE(Pass());
        EXPECT_EQ(game.stage.items[index].state, Homing);
        return index;
    }
    static int32_t StateOf(int index) { return game.stage.items[index].state; }
    bool PassUntilActive(int index)
    {
        return PassUntil([index] { return StateOf(index) == Active; });
    }
};

TEST_F(Items, TimedBallAndGravityItemsLastTheirTime)
{
    struct Case {
        int kind;
        int32_t StageState::*timer;
        int32_t ms;
    };
    const Case cases[] = {{BigBall, &StageState::bigBallTimer, 10000},
                          {SmallBall, &StageState::smallBallTimer, 10000},
                          {ReverseGravity, &StageState::reverseTimer, 5000},
                          {InfiniteBalls, &StageState::infiniteTimer, 20000}};
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int item = Catch(c.kind);
        EXPECT_EQ(game.stage.*c.timer, c.ms);
        EXPECT_EQ(game.stage.ballSize, c.kind == BigBall ? 16 : c.kind == SmallBall ? 4 : 8);
        EXPECT_EQ(game.stage.gravity, c.kind == ReverseGravity ? -0.085 : 0.017);
        EXPECT_EQ(game.stage.infiniteBalls, c.kind == InfiniteBalls ? 1 : 0);
        ASSERT_TRUE(PassUntilActive(item));
        // The timer counts down 16 ms a frame; the item ends in the frame it reaches 0.
        ASSERT_TRUE(PassUntil([&] { return game.stage.*c.timer <= 16; }, 2000));
        EXPECT_EQ(StateOf(item), Active);
        ASSERT_TRUE(Pass());
        EXPECT_EQ(StateOf(item), Falling);
        EXPECT_EQ(game.stage.ballSize, 8);
        EXPECT_EQ(game.stage.gravity, 0.017);
        EXPECT_EQ(game.stage.infiniteBalls, 0);
        ASSERT_TRUE(PassUntil([item] { return StateOf(item) == Gone; }));
    }
}

TEST_F(Items, BigOverSmallAndTwoBigItemsThreeSecondsApart)
{
    Play();
    const int small = Catch(SmallBall);
    ASSERT_TRUE(PassUntilActive(small));
    const int big = Catch(BigBall);
    const uint32_t firstCatch = GetTickCount32();
    EXPECT_EQ(game.stage.ballSize, 16);
    EXPECT_EQ(game.stage.smallBallTimer, 0);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(StateOf(small), Falling) << "dropped without undoing the big ball";
    EXPECT_EQ(game.stage.ballSize, 16);

    // The second big item 3 s after the first: 20 s of big balls from the first catch.
    ASSERT_TRUE(PassFor(3000 - 2 * kFrameMs));
    const int second = Catch(BigBall);
    const uint32_t apart = GetTickCount32() - firstCatch;
    EXPECT_EQ(apart, 3008u);
    EXPECT_EQ(game.stage.bigBallTimer, 20000 - 3008);
    ASSERT_TRUE(PassUntil([] { return game.stage.ballSize != 16; }, 2000));
    EXPECT_EQ(GetTickCount32() - firstCatch, 20000u);
    EXPECT_EQ(StateOf(big), Falling);
    EXPECT_EQ(StateOf(second), Falling);
}

TEST_F(Items, PaddleWidthStaysWithinItsLimits)
{
    Play();
    const int max = Catch(MaxPaddle);
    EXPECT_EQ(game.stage.paddleHalfWidth, 30);
    ASSERT_TRUE(PassUntilActive(max));
    for (int width : {27, 24, 21}) {
        const int narrow = Catch(NarrowPaddle);
        EXPECT_EQ(game.stage.paddleHalfWidth, width);
        ASSERT_TRUE(PassUntilActive(narrow));
        ASSERT_TRUE(Pass());
        EXPECT_EQ(StateOf(narrow), Falling) << "above 6 a narrow item ends at once";
    }
    EXPECT_EQ(StateOf(max), Active);

    for (int width : {24, 27, 30, 30}) {
        const int wide = Catch(WidePaddle);
        EXPECT_EQ(game.stage.paddleHalfWidth, width);
        ASSERT_TRUE(PassUntilActive(wide));
        ASSERT_TRUE(Pass());
        EXPECT_EQ(StateOf(wide), width == 30 ? Falling : Active);
    }

    // Down to 6 the max item and the wide items left end; a narrow one at 6 stays.
    for (int narrows = 0; narrows < 8; ++narrows)
        Catch(NarrowPaddle);
    EXPECT_EQ(game.stage.paddleHalfWidth, 6);
    ASSERT_TRUE(PassUntil([max] { return StateOf(max) == Falling; }, 300));
    const int last = Catch(NarrowPaddle);
    EXPECT_EQ(game.stage.paddleHalfWidth, 3);
    ASSERT_TRUE(PassUntilActive(last));
    ASSERT_TRUE(PassFor(500));
    EXPECT_EQ(StateOf(last), Active);
    Catch(NarrowPaddle);
    EXPECT_EQ(game.stage.paddleHalfWidth, 3);
}

TEST_F(Items, UnderReverseGravityPiecesRiseAndDieAtTheTop)
{
    PlayStage({"..............S", "", "", "", "", "", "", "", "", "", ".....0"});
    MoveMouse(256, 300);
    Catch(ReverseGravity);
    AddBall(192, 194, 0, -2);  // under the olive block at row 10
    ASSERT_TRUE(Pass());
    ASSERT_EQ(game.stage.shatterCount, 1);
    const Block& block = game.stage.blocks[15 * 10 + 5];
    double lowest = 0;
    ASSERT_TRUE(PassUntil([&] {
        for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
            if (block.pieceAlive[piece] == 1)
                lowest = std::max(lowest, block.pieceY[piece]);
            else
                EXPECT_LT(block.pieceY[piece], 2);
        }
        return game.stage.shatterCount == 0;
    }));
    EXPECT_LT(lowest, 478) << "none fell out at the bottom";
}

TEST_F(Items, ABrokenCyanBlockKeepsFiveHundredBallsInPlay)
{
    PlayStage({"..............S", ".....9"});
    MoveMouse(256, 300);
    AddBall(192, 58, 0, -2);  // breaks the cyan block from below
    for (int i = 0; i < 497; ++i)
        AddBall(40 + (i % 40) * 11, 250 + (i / 40) * 8, 0, 0);
    AddBall(300, 470, 0, 1);  // about to be lost
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.stage.ballCount, 499) << "the lost ball was replaced";
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.stage.ballCount, 500);
    const uint32_t seed = game.randomSeed;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.stage.ballCount, 500);
    EXPECT_EQ(game.randomSeed, seed) << "no release, no draw, at 500";
    // As the held balls fall out, the block releases one ball a frame (two draws).
    ASSERT_TRUE(PassUntil([] { return game.stage.ballCount < 500; }, 200));
    for (int frame = 0; frame < 10; ++frame) {
        uint32_t expect = game.randomSeed;
        for (int draw = 0; draw < 2; ++draw)
            expect = expect * 214013u + 2531011u;
        ASSERT_TRUE(Pass());
        EXPECT_EQ(game.randomSeed, expect);
    }
}

TEST_F(Items, TheInfiniteItemSwitchesTheMusicForTwentySeconds)
{
    LinkGameSounds();
    Play();
    RestartSound(SoundStageMusic, 1);
    ASSERT_TRUE(SoundPlaying(SoundStageMusic));
    const int item = Catch(InfiniteBalls);
    EXPECT_TRUE(SoundPlaying(SoundInfiniteMusic));
    EXPECT_FALSE(SoundPlaying(SoundStageMusic));
    EXPECT_EQ(SonaraGetPositionMs(SoundStageMusic), 0u) << "rewound";
    // Launches cost nothing meanwhile.
    for (int launch = 0; launch < 12; ++launch)
        RightClick();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.stage.ballsLeft, 10);
    EXPECT_EQ(game.stage.ballCount, 12);

    ASSERT_TRUE(PassUntil([item] { return StateOf(item) == Falling; }, 2000));
    EXPECT_TRUE(SoundPlaying(SoundStageMusic));
    EXPECT_FALSE(SoundPlaying(SoundInfiniteMusic));
    EXPECT_EQ(game.stage.infiniteBalls, 0);
}

}  // namespace
