// The play screen through the blit log: the side panel's figures and the
// playfield's objects, their positions, order and the edge rule.
#include "stageflow/play_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "stageflow/fragments.h"
#include "state/game_state.h"
#include "support/blit_watch.h"

namespace {

using Blits = std::vector<BlitRecord>;

// Fixture over the blit log: BuildFragmentTable runs before any drawing, and time trial is set so
// the panel includes its total-time block.
class PlayScreen : public BlitWatch {
protected:
    void SetUp() override
    {
        BlitWatch::SetUp();
        BuildFragmentTable();
        game.run.playMode = TimeTrial;
    }

    Blits Screen()
    {
        // Clearing first makes each call return one frame's blits alone.
        blits_.clear();
        DrawPlayScreen();
        return blits_;
    }

    // What one drawing call puts on the screen, to look for in a whole screen.
    Blits Drawn(const std::function<void()>& draw)
    {
        blits_.clear();
        draw();
        return blits_;
    }

    static bool Shows(const Blits& screen, const Blits& part)
    {
        // The part must appear as a contiguous run; an empty part counts as not shown, so a call
        // that blits nothing can never pass.
        return !part.empty() && std::search(screen.begin(), screen.end(), part.begin(), part.end()) != screen.end();
    }

    // Keeps blits whose top-left corner lies in [left, right) by [top, bottom); the defaults cover
    // the panel's columns.
    static Blits Within(const Blits& screen, int top, int bottom, int left = 512, int right = 624)
    {
        Blits inside;
        for (const BlitRecord& b : screen)
            if (b.y >= top && b.y < bottom && b.x >= left && b.x < right)
                inside.push_back(b);
        return inside;
    }
};

TEST_F(PlayScreen, StageNumberInBlueDigits)
{
    struct Case {
        int stageIndex;
        int tens, ones;
    };
    // Index 0 shows 01 and index 49 shows 50; digit row 1 lands at y 16, the ones digit 12 px
    // right of the tens.
    for (const Case& c : {Case{0, 0, 1}, Case{49, 5, 0}}) {
        game.run.stageIndex = c.stageIndex;
        EXPECT_TRUE(Shows(Screen(), {{597, 16, DigitRect(1, c.tens)}, {609, 16, DigitRect(1, c.ones)}}))
            << "stage " << c.stageIndex + 1;
    }
}

TEST_F(PlayScreen, TimesSplitIntoMinutesSecondsAndHundredths)
{
    game.run.stageIndex = 2;
    // 61234 ms splits into 1 minute, 1 second and 23 hundredths, drawn on digit row 5 at y 80.
    game.run.stageTimes[2] = 61234;
    game.run.totalTime = 3723990;  // 62 minutes, 3 seconds, 99 hundredths
    const Blits screen = Screen();
    const auto digits = [](int x, int y, int tens, int ones) {
        return Blits{{x, y, DigitRect(0, tens)}, {x + 12, y, DigitRect(0, ones)}};
    };
    // Minutes, seconds and hundredths sit at x 512, 556 and 597; the total uses row 11 at y 176.
    EXPECT_TRUE(Shows(screen, digits(512, 80, 0, 1)));
    EXPECT_TRUE(Shows(screen, digits(556, 80, 0, 1)));
    EXPECT_TRUE(Shows(screen, digits(597, 80, 2, 3)));
    EXPECT_TRUE(Shows(screen, digits(512, 176, 6, 2)));
    EXPECT_TRUE(Shows(screen, digits(556, 176, 0, 3)));
    EXPECT_TRUE(Shows(screen, digits(597, 176, 9, 9)));
    // The unit letters sit 16 px below the top of their digit row: M at 96 for the stage time, S
    // at 192 for the total.
    EXPECT_TRUE(Shows(screen, Drawn([] { DrawText(538, 96, "M", 1); })));
    EXPECT_TRUE(Shows(screen, Drawn([] { DrawText(582, 192, "S", 1); })));
}

TEST_F(PlayScreen, BestTimesOfTheStageAndInTimeTrialOfTheRun)
{
    game.run.stageIndex = 7;
    RankEntry& best = game.records.stageRanking[7][0];
    best.timeMs = 83450;
    // 83450 ms is formatted 01m23s45 and drawn 10 px right of the name and 16 px below it.
    std::snprintf(best.name, sizeof best.name, "ABC");
    const Blits timeTrial = Screen();
    EXPECT_TRUE(Shows(timeTrial, Drawn([] { DrawText(512, 112, "ABC", 0); })));
    EXPECT_TRUE(Shows(timeTrial, Drawn([] { DrawText(522, 128, "01m23s45", 0); })));
    EXPECT_TRUE(Shows(timeTrial, Drawn([] { DrawText(512, 160, "TOTAL TIME", 2); })));
    EXPECT_TRUE(Shows(timeTrial, Drawn([] { DrawText(512, 208, "NoEntry", 0); })));
    EXPECT_TRUE(Shows(timeTrial, Drawn([] { DrawText(522, 224, "99m59s99", 0); })));

    game.run.playMode = FreeMode;
    const Blits free = Screen();
    // Free mode leaves nothing in the panel from y 160 to 240, while the stage's best block at
    // 112..144 stays identical.
    EXPECT_TRUE(Within(free, 160, 240).empty()) << "no total-time block in free mode";
    EXPECT_EQ(Within(free, 112, 144), Within(timeTrial, 112, 144));
}

TEST_F(PlayScreen, BallStockTwoRowsOfFiveAtMostTen)
{
    // Icons run five per row from (529, 273), 16 px apart both across and down.
    const Blits firstSeven = {{529, 273, kBall8}, {545, 273, kBall8}, {561, 273, kBall8}, {577, 273, kBall8},
                              {593, 273, kBall8}, {529, 289, kBall8}, {545, 289, kBall8}};
    struct Case {
        int ballsLeft;
        size_t icons;
    };
    // 0 balls draw no icon, 7 fill one row and two of the next, and both 10 and 25 stop at ten
    // icons.
    for (const Case& c : {Case{0, 0}, Case{7, 7}, Case{10, 10}, Case{25, 10}}) {
        game.stage.ballsLeft = c.ballsLeft;
        // The band 272..306 takes in both icon rows.
        const Blits icons = Within(Screen(), 272, 306);
        ASSERT_EQ(icons.size(), c.icons) << c.ballsLeft << " balls";
        for (size_t i = 0; i < std::min(icons.size(), firstSeven.size()); ++i)
            EXPECT_EQ(icons[i], firstSeven[i]) << c.ballsLeft << " balls, icon " << i;
    }
}

TEST_F(PlayScreen, ItemSecondsRoundedUpAgainstTheRightEdge)
{
    struct Case {
        int32_t infinite, big, small, reverse;
        const char* at288;  // nullptr: nothing drawn there
        const char* at336;
        const char* at368;
    };
    const Case cases[] = {
        {1, 0, 0, 0, "1s", nullptr, nullptr},
        {0, 0, 0, -16, nullptr, nullptr, nullptr},
        {1000, 1001, 0, 0, "1s", "2s", nullptr},
        {0, 2500, 9000, 0, nullptr, "3s", nullptr},  // the big ball wins over the small
        {0, -3, 9000, 10000, nullptr, "9s", "10s"},
    };
    for (const Case& c : cases) {
        game.stage.infiniteTimer = c.infinite;
        game.stage.bigBallTimer = c.big;
        game.stage.smallBallTimer = c.small;
        game.stage.reverseTimer = c.reverse;
        const Blits screen = Screen();
        for (const auto& [y, text] : {std::pair{288, c.at288}, std::pair{336, c.at336}, std::pair{368, c.at368}}) {
            // Only blits whose top is exactly this y and whose x is 560 or more.
            const Blits row = Within(screen, y, y + 1, 560);
            if (text == nullptr) {
                EXPECT_TRUE(row.empty()) << "y " << y;
                continue;
            }
            // The row must be exactly what DrawText puts down when its measured width ends at 622.
            EXPECT_EQ(row, Drawn([&] { DrawText(622 - TextWidth(text), y, text, 0); })) << "y " << y;
            EXPECT_EQ(row.back().x + row.back().rect.right - row.back().rect.left, 622 + 2)
                << "the measure ends at 622; the last glyph's image 2 px further";
        }
    }
}

TEST_F(PlayScreen, FrameRateAndVersionCentredOnThePanel)
{
    game.frame.fps = 59.99;
    const Blits screen = Screen();
    // "FPS : 59" measures 1 + 12 + 12 + 12 + 6 + 4 + 6 + 12 + 12 = 77: x (1136 - 77) / 2 = 529.
    EXPECT_TRUE(Shows(screen, Drawn([] { DrawText(529, 432, "FPS : 59", 0); })));
    // The version is centred by the same formula, whatever its width.
    EXPECT_TRUE(Shows(screen, Drawn([] { DrawText((1136 - TextWidth("Ver.1.30")) / 2, 448, "Ver.1.30", 0); })));
}

TEST_F(PlayScreen, PlayfieldObjectsInOrderUnderTheEdgeRule)
{
    StageState& stage = game.stage;
    stage.paddleX = 256;
    // ScreenCoord(440.9) with the 8 px lift gives the paddle's top of 432 in the expected list.
    stage.paddleY = 440.9;
    stage.paddleHalfWidth = 3;
    Block& ballBlock = stage.blocks[0];
    ballBlock = Block{Solid, 6};
    ballBlock.pieceX[0] = 18.5;
    ballBlock.pieceY[0] = 18;
    Block& spawner = stage.blocks[1];  // broken, yet its ball stays
    spawner = Block{Shattering, 9};
    spawner.pieceX[0] = 50;
    spawner.pieceY[0] = 18;
    Block& broken = stage.blocks[2];
    broken = Block{Shattering, 3};
    broken.pieceAlive[5] = 1;
    broken.pieceX[5] = 100.7;
    broken.pieceY[5] = 200.2;
    stage.shatterList[0] = 2;
    stage.shatterCount = 1;
    // Drawn at (300 - 16, 100 - 8) = (284, 92); the Gone item next to it draws nothing.
    stage.items[0] = Item{300.5, 100.5, 0, 0, WidePaddle, Falling};
    stage.items[1] = Item{300, 120, 0, 0, BigBall, Gone};
    stage.itemCount = 2;
    // Radius 16 at (200.9, 300.2) draws at (184, 284).
    stage.balls[0] = Ball{200.9, 300.2, 0, 0, 16};
    stage.balls[1] = Ball{100, 472, 0, 0, 8};  // its sprite ends on the bottom edge
    stage.balls[2] = Ball{100, 473, 0, 0, 8};  // one pixel over: not drawn at all
    stage.balls[3] = Ball{500, 200, 0, 0, 4};  // on the divider, still wholly on screen
    stage.balls[4] = Ball{-3, 200, 0, 0, 4};   // off the left edge
    stage.ballCount = 5;

    // The last eleven blits in drawing order: the paddle's three pieces, the ball block's ball and
    // then its block, the spawner's ball, the one live piece, the falling item, and the three
    // balls that fit wholly on screen.
    const Blits objects = {
        {232, 432, kPaddleLeft},       {248, 432, kPaddleMiddle},
        {264, 432, kPaddleRight},      {24, 16, kBall8},
        {16, 16, BlockRect(6)},        {56, 16, kSpawnerBall},
        {98, 198, FragmentRect(3, 5)}, {284, 92, ItemRect(WidePaddle)},
        {184, 284, kBall16},           {92, 464, kBall8},
        {496, 196, kPinkDot},
    };
    Blits screen = Screen();
    ASSERT_GE(screen.size(), objects.size());
    // Playfield objects are drawn after the walls and the panel, so they form the screen's tail.
    EXPECT_EQ(Blits(screen.end() - objects.size(), screen.end()), objects);

    game.records.showBrokenBlocks = 0;
    screen = Screen();
    // The spawner's ball is drawn with the blocks, not the pieces, so turning the display off
    // leaves it.
    EXPECT_EQ(std::count(screen.begin(), screen.end(), objects[6]), 0) << "no pieces with the display off";
    EXPECT_EQ(std::count(screen.begin(), screen.end(), objects[5]), 1) << "the spawner's ball stays";
}

TEST_F(PlayScreen, WallsFrameThePlayfieldAndThePanel)
{
    Blits walls;
    for (const BlitRecord& b : Screen())
        if (b.rect == kWallTile)
            walls.push_back(b);
    // 40 top, 9 bottom under the panel, 29 left, and 28 each on the divider and the right edge.
    EXPECT_EQ(walls.size(), 40u + 9 + 29 + 28 + 28);
    const auto has = [&](int x, int y) { return std::count(walls.begin(), walls.end(), BlitRecord{x, y, kWallTile}); };
    EXPECT_EQ(has(624, 0), 1);
    EXPECT_EQ(has(0, 464), 1);
    EXPECT_EQ(has(496, 464), 1);
    EXPECT_EQ(has(480, 464), 0) << "the playfield is open at the bottom";
    EXPECT_EQ(has(496, 448), 1);
    EXPECT_EQ(has(624, 464), 1);
}

}  // namespace
