// The paddle and the balls through the real Play frame: bounces, the cursor held
// between the walls, loss, the size change, walls at any speed, and launching.
#include <gtest/gtest.h>

#include <cmath>

#include "playfield/playfield.h"
#include "state/game_state.h"
#include "support/stage_fixture.h"

namespace {

class PaddleAndBalls : public StageGame {
protected:
    // One counted block in the top-left corner that only a hit from above could
    // break, so the stage is never cleared under the test.
    static StageRows Open() { return {"S"}; }
    // What gravity adds in one step at the frame rate of the last frame.
    static double GravityStep() { return 0.017 * 100 / game.frame.simFps; }
};

TEST_F(PaddleAndBalls, BounceOffThePaddle)
{
    struct Case {
        const char* name;
        int mouseX;  // where the mouse jumps in the frame of the bounce
        double ballX;
        double vy;        // falling speed before the frame's first step
        bool rising;      // the left button was just released at the bottom
        double bounceVx;  // NAN: unchanged
        double bounceVy;  // NAN: the reflected speed -(vy + gravity)
    };
    const Case cases[] = {
        {"resting vy 5 reflects", 256, 256, 5, false, NAN, NAN},
        {"resting vy 2 leaves at the slowest", 256, 256, 2, false, NAN, -3.7},
        {"resting vy 9 leaves at the fastest", 256, 256, 9, false, NAN, -6.5},
        {"rising adds the paddle's speed", 256, 256, 5, true, NAN, -6.5},
        {"swing right turns clockwise, limited", 456, 440, 5, false, 4, -3.7},
        {"swing left turns anticlockwise, limited", 56, 70, 5, false, -4, -3.7},
    };
    PlayStage(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveMouse(256, 300);
        StartStage();
        if (c.rising) {
            HoldLeft();
            ASSERT_TRUE(PassUntil([] { return game.stage.paddleY == 472; }));
            ReleaseLeft();
        }
        const double startY = c.rising ? 446 : 430;
        AddBall(c.ballX, startY, 0.5, c.vy);
        MoveMouse(c.mouseX, 300);
        ASSERT_TRUE(Pass());
        ASSERT_EQ(game.stage.ballCount, 1);
        const Ball& ball = game.stage.balls[0];
        const double g = GravityStep();
        // The frame's second step adds gravity once more.
        const double expectVy = std::isnan(c.bounceVy) ? -(c.vy + g) + g : c.bounceVy + g;
        EXPECT_EQ(ball.vy, expectVy);
        EXPECT_EQ(ball.vx, std::isnan(c.bounceVx) ? 0.5 : c.bounceVx);
        EXPECT_LT(ball.y, game.stage.paddleY - 16);
    }
}

TEST_F(PaddleAndBalls, ASwingTurnsTheBounceByItsAngleKeepingTheSpeed)
{
    PlayStage(Open());
    MoveMouse(256, 300);
    StartStage();
    AddBall(290, 430, 0, 5);
    MoveMouse(296, 300);  // swing (0 + 296 - 256) / 2 = 20 degrees
    ASSERT_TRUE(Pass());
    const Ball& ball = game.stage.balls[0];
    const double g = GravityStep();
    const double vx = ball.vx, vy = ball.vy - g;
    const double incoming = std::atan2(-(5 + g), 0);  // the reflected direction
    EXPECT_NEAR(std::hypot(vx, vy), 5 + g, 1e-12);
    EXPECT_NEAR(std::atan2(vy, vx) - incoming, 20 * M_PI / 180, 1e-12);
    EXPECT_GT(vx, 0) << "clockwise on screen: rightward";
}

TEST_F(PaddleAndBalls, TheCursorIsHeldBetweenTheWalls)
{
    struct Case {
        int halfWidth, mouseX, paddleX;
    };
    const Case cases[] = {{6, 10, 64},   {6, 63, 64},   {6, 64, 64},   {6, 300, 300},
                          {6, 449, 448}, {6, 639, 448}, {30, 10, 256}, {30, 639, 256}};
    PlayStage(Open());
    for (const Case& c : cases) {
        game.stage.paddleHalfWidth = c.halfWidth;
        MoveMouse(c.mouseX, 123);
        ASSERT_TRUE(Pass());
        EXPECT_EQ(game.stage.paddleX, c.paddleX) << c.halfWidth << " " << c.mouseX;
        int x = 0, y = 0;
        GetCursorPosition(&x, &y);
        EXPECT_EQ(x, c.paddleX) << c.halfWidth << " " << c.mouseX;
        EXPECT_EQ(y, 123);
    }
}

TEST_F(PaddleAndBalls, ALostBallLeavesAndTheNextMovesInTheSameStep)
{
    PlayStage(Open());
    MoveMouse(100, 300);
    ASSERT_TRUE(Pass());
    AddBall(300, 200, 1, 1);  // a control with the same motion as the last ball
    AddBall(470, 470, 0, 5);  // lost in the first step
    AddBall(350, 250, 1, 1);
    ASSERT_TRUE(Pass());
    ASSERT_EQ(game.stage.ballCount, 2);
    const Ball& control = game.stage.balls[0];
    const Ball& next = game.stage.balls[1];
    EXPECT_EQ(next.x - 350, control.x - 300);
    EXPECT_EQ(next.y - 250, control.y - 200);
    EXPECT_EQ(next.vy, control.vy);
}

TEST_F(PaddleAndBalls, ABallGrowsOnlyWhereItHasRoom)
{
    // A shaft one cell wide between grey blocks, rows 10..20.
    StageRows rows = Open();
    rows.resize(21);
    for (int row = 10; row <= 20; ++row)
        rows[row] = ".....5.5.......";
    PlayStage(rows);
    MoveMouse(100, 300);
    AddBall(220, 340, 0, -3);  // rising up the shaft
    AddBall(400, 300, 0, -1);  // in the open
    game.stage.ballSize = 16;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.stage.balls[1].size, 16) << "room at once";
    double grewAt = 0;
    ASSERT_TRUE(PassUntil([&] {
        const Ball& ball = game.stage.balls[0];
        if (ball.size == 16)
            grewAt = ball.y;
        else
            EXPECT_EQ(ball.size, 8);
        return ball.size == 16;
    }));
    // Radius 16 at x 220 reaches the shaft's top corners until 165.4.
    EXPECT_LT(grewAt, 165.4);
    EXPECT_GT(grewAt, 150);
}

TEST_F(PaddleAndBalls, NoBallLeavesThroughAWallOrTheCeiling)
{
    const double speeds[] = {0, 0.5, -0.5, 3, -3, 20, -20, 300, -300, 1e5, -1e5};
    for (const uint32_t frameMs : {1u, 4u, 16u, 33u, 100u}) {
        PlayStage(Open());
        MoveMouse(40, 300);
        game.stage.paddleHalfWidth = 3;
        for (double vx : speeds)
            for (double vy : speeds) {
                AddBall(24.5, 200, vx, vy);
                AddBall(471.5, 100, vx, vy);
                AddBall(250, 24.5, vx, vy, 16);
                AddBall(30, 431, vx, vy, 4);  // over the paddle at the wall
            }
        AddBall(20, 300, 0, 0);  // already past the wall line, standing still sideways
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_TRUE(Pass(frameMs));
            for (int i = 0; i < game.stage.ballCount; ++i) {
                const Ball& ball = game.stage.balls[i];
                ASSERT_TRUE(std::isfinite(ball.x) && std::isfinite(ball.y) && std::isfinite(ball.vx)
                            && std::isfinite(ball.vy));
                ASSERT_GE(ball.x, 16 + ball.size) << frameMs << " ms, frame " << frame;
                ASSERT_LE(ball.x, 496 - ball.size) << frameMs << " ms, frame " << frame;
                ASSERT_GE(ball.y, 16 + ball.size) << frameMs << " ms, frame " << frame;
            }
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PaddleAndBalls, LaunchOnlyInPlayWithABallToSpareAndRoomForIt)
{
    struct Case {
        int32_t scene;
        int ballsInPlay, ballsLeft, infinite;
        bool launches;
    };
    const Case cases[] = {
        {Play, 0, 10, 0, true},        {Play, 499, 1, 0, true},     {Play, 0, 0, 1, true},
        {Play, 500, 10, 0, false},     {Play, 0, 0, 0, false},      {StageIntro, 0, 10, 0, false},
        {StageClear, 0, 10, 0, false}, {GameOver, 0, 10, 0, false},
    };
    PlayStage(Open());
    PressKey('P');  // a pause panel keeps the launched ball where it starts
    ASSERT_TRUE(Pass());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.ballsInPlay << " " << c.ballsLeft << " " << c.infinite);
        StartStage();
        game.scene = c.scene;
        for (int i = 0; i < c.ballsInPlay; ++i)
            AddBall(100, 100, 0, 0);
        game.stage.ballsLeft = c.ballsLeft;
        game.stage.infiniteBalls = c.infinite;
        game.stage.ballSize = 4;
        RightClick();
        ASSERT_TRUE(Pass());
        ASSERT_EQ(game.stage.ballCount, c.ballsInPlay + (c.launches ? 1 : 0));
        EXPECT_EQ(game.stage.ballsLeft, c.ballsLeft - (c.launches && !c.infinite ? 1 : 0));
        if (c.launches) {
            const Ball& ball = game.stage.balls[c.ballsInPlay];
            EXPECT_EQ(ball.x, 256.0);
            EXPECT_EQ(ball.y, 440.0 - 8 - 4);
            EXPECT_EQ(ball.vx, 0.8);
            EXPECT_EQ(ball.vy, -4.0);
            EXPECT_EQ(ball.size, 4);
        }
    }
}

}  // namespace
