// Whole stages in the headless loop, played with the mouse: a scripted player
// clears a stage, and one who misses every ball reaches the game over.
#include <gtest/gtest.h>

#include "state/game_state.h"
#include "support/scripted_player.h"
#include "support/stage_fixture.h"

namespace {

// Rows 4..8, columns 2..12, item blocks in columns 4, 7 and 10 of rows 4 and 8.
const StageRows kFirstStage = {
    "", "", "", "", "..00700700700..", "..00000000000..", "..00000000000..", "..00000000000..", "..00700700700.."};

class WholeStage : public StageGame {};

TEST_F(WholeStage, AScriptedPlayerClearsTheStage)
{
    PlayShippedStage(0);
    ASSERT_EQ(game.stage.blocksLeft, 55);
    ScriptedPlayer player;
    const uint32_t start = GetTickCount32();
    while (game.scene == Play && GetTickCount32() - start < 10 * 60 * 1000)
        ASSERT_TRUE(PlayFrame(player));
    EXPECT_EQ(game.scene, StageClear) << "launched " << player.launched << ", lost " << player.lost;
    EXPECT_EQ(game.stage.blocksLeft, 0);
    EXPECT_GE(player.launched, 1);
    EXPECT_EQ(player.launched + player.released - player.lost, game.stage.ballCount);
}

TEST_F(WholeStage, MissingEveryBallEndsTheGame)
{
    PlayShippedStage(0);
    for (int launch = 0; launch < 10; ++launch) {
        MoveMouse(launch % 2 ? 60 : 450, 300);
        RightClick();
        ASSERT_TRUE(PassFor(200));
    }
    EXPECT_EQ(game.stage.ballsLeft, 0);
    // Then the paddle keeps away from the lowest ball.
    ASSERT_TRUE(PassUntil(
        [this] {
            double lowestX = 256, lowestY = 0;
            for (int i = 0; i < game.stage.ballCount; ++i) {
                if (game.stage.balls[i].y > lowestY) {
                    lowestY = game.stage.balls[i].y;
                    lowestX = game.stage.balls[i].x;
                }
            }
            MoveMouse(lowestX < 256 ? 450 : 60, 300);
            return game.scene != Play;
        },
        20000));
    EXPECT_EQ(game.scene, GameOver);
    EXPECT_EQ(game.stage.ballCount, 0);
    EXPECT_GT(game.stage.blocksLeft, 0);
}

}  // namespace
