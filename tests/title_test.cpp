// The title through the real loop: the logo's arrival and turn at two frame
// rates, the menu's bands and clicks, the panels that block it, the music.
#include <gtest/gtest.h>

#include <cmath>

#include "gfx/sheet_layout.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/screen_watch.h"

namespace {

// The three menu lines and the top y of each band, 32 pixels apart.
constexpr const char* kMenu[] = {"GAME START", "RANKING", "OPTIONS"};
constexpr int kMenuY[] = {288, 320, 352};

class TitleMenu : public ScreenWatch {
protected:
    // Every drawn logo dot, of either colour.
    int Dots() const { return Count(kBlueDot) + Count(kPinkDot); }

    // The menu line drawn in the lit colour, or -1.
    int LitLine()
    {
        int lit = -1;
        for (int k = 0; k < 3; ++k) {
            if (ShowsCentred(kMenuY[k], kMenu[k], 1))
                lit = k;
            else
                EXPECT_TRUE(ShowsCentred(kMenuY[k], kMenu[k], 0)) << kMenu[k];
        }
        return lit;
    }
};

// On the first title frame phase is 1 and the logo's particles exist but none is drawn; the cursor
// is the last blit.
TEST_F(TitleMenu, TheFirstFrameShowsTheMenuButNoLogo)
{
    ReachTitle();
    MoveMouse(100, 200);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.phase, 1);
    EXPECT_EQ(Dots(), 0);
    EXPECT_GT(game.view.particleCount, 0) << "built, not yet shown";
    EXPECT_TRUE(ShowsCentred(192, "Version 1.30", 0));
    EXPECT_EQ(LitLine(), -1);
    EXPECT_EQ(Count(kCursor), 1);
    EXPECT_EQ(blits_.back().x, 100) << "the cursor last";

    ASSERT_TRUE(Frame());
    // Far away the whole logo lies near the centre, every dot on screen.
    EXPECT_EQ(Dots(), game.view.particleCount);
    for (const BlitRecord& b : blits_) {
        if (b.rect == kBlueDot || b.rect == kPinkDot) {
            // Dots are measured at x + 4, y + 4 and must lie within 80 pixels across and 40 down
            // of (320, 150).
            EXPECT_NEAR(b.x + 4, 320, 80);
            EXPECT_NEAR(b.y + 4, 150, 40);
        }
    }
}

struct LogoCase {
    FrameRate rate;
    double closerPerFrame;
    double degreesPerFrame;
    // LogoCase: the approach and turn per frame at one rate, and the frames from distance 5000 to
    // 1500. Both rates take seven seconds: 3500 / (500 / 30) = 210 frames at 30 fps and 3500 / 5 =
    // 700 at 100 fps, which is 500 units and 100 degrees a second.
    int framesToSettle;  // from 5000 down to 1500
};

class LogoAtRate : public TitleMenu, public ::testing::WithParamInterface<LogoCase> {};

// The angle of a dot about the vertical axis, seen from above.
double Bearing(const Particle& p) { return std::atan2(p.z, p.x); }

TEST_P(LogoAtRate, ApproachesAndTurnsAtTheSameRealSpeed)
{
    const LogoCase& c = GetParam();
    ReachTitle(c.rate);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(game.frame.simFps, c.rate.fps);
    EXPECT_EQ(game.view.viewDistance, 5000);

    int frames = 0;
    // The 2000-frame cap ends the loop if the distance never settles.
    while (game.view.viewDistance > 1500 && frames < 2000) {
        const double distance = game.view.viewDistance;
        const Particle before = game.view.particles[0];
        ASSERT_TRUE(Frame());
        ++frames;
        // The final step stops at 1500 and may be short, so only steps that stay above 1500 are
        // checked.
        if (game.view.viewDistance > 1500) {
            ASSERT_NEAR(distance - game.view.viewDistance, c.closerPerFrame, 1e-9);
        }
        // remainder keeps the difference within -π..π, so a bearing crossing ±π reads as a small
        // turn, not a whole one.
        const double turned = std::remainder(Bearing(game.view.particles[0]) - Bearing(before), 2 * M_PI);
        ASSERT_NEAR(turned * 180 / M_PI, c.degreesPerFrame, 1e-9) << "frame " << frames;
    }
    EXPECT_EQ(frames, c.framesToSettle);
    EXPECT_EQ(game.view.viewDistance, 1500);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.view.viewDistance, 1500) << "and it stays";
}

INSTANTIATE_TEST_SUITE_P(Rates, LogoAtRate,
                         ::testing::Values(LogoCase{kAt30, 500 / 30.0, 100 / 30.0, 210}, LogoCase{kAt100, 5, 1, 700}),
                         [](const auto& info) { return "At" + std::to_string(info.param.rate.fps) + "Fps"; });

TEST_F(TitleMenu, EachMenuLineLightsOnlyStrictlyInsideItsBand)
{
    struct Case {
        int x, y;
        int lit;
    };
    const Case cases[] = {
        {320, 288, -1}, {320, 289, 0}, {0, 300, 0},    {639, 303, 0},  {320, 304, -1}, {320, 320, -1},
        {320, 321, 1},  {5, 335, 1},   {320, 336, -1}, {320, 352, -1}, {630, 353, 2},  {320, 368, -1},
    };
    ReachTitle();
    for (const Case& c : cases) {
        MoveMouse(c.x, c.y);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(LitLine(), c.lit) << "at " << c.x << ", " << c.y;
    }
}

// Clicks go left of every panel of the title, where only the title's bands reach.
constexpr int kLeftEdge = 10;

TEST_F(TitleMenu, AnOpenPanelBlocksTheMenu)
{
    ReachTitle();
    struct Case {
        int clickY;
        PanelId opens;
    };
    // y 296 is in the GAME START band and opens ModeSelect; y 360 is in OPTIONS and opens Options.
    // Both panels are closed before each case.
    for (const Case& c : {Case{296, ModeSelect}, Case{360, Options}}) {
        SCOPED_TRACE(c.opens);
        game.menus.panels[ModeSelect].state = Closed;
        game.menus.panels[Options].state = Closed;
        ASSERT_TRUE(Click(kLeftEdge, c.clickY));
        EXPECT_EQ(game.menus.panels[c.opens].state, Open);
        EXPECT_TRUE(SoundPlaying(SoundOpen));
        // With a panel open, no band lights under the cursor and clicking it leaves the scene on
        // Title.
        for (int k = 0; k < 3; ++k) {
            MoveMouse(kLeftEdge, kMenuY[k] + 8);
            ASSERT_TRUE(Frame());
            EXPECT_EQ(LitLine(), -1);
            ASSERT_TRUE(Click(kLeftEdge, kMenuY[k] + 8));
            EXPECT_EQ(game.scene, Title);
        }
        EXPECT_NE(game.menus.panels[ModeSelect].state == Open, game.menus.panels[Options].state == Open)
            << "only the first panel opened";
    }
    // A panel still shrinking away blocks it as well.
    game.menus.panels[Options].state = Closed;
    // y 328 is in the RANKING band; a Closing panel must block it as an open one does.
    game.menus.panels[ModeSelect].state = Closing;
    ASSERT_TRUE(Click(kLeftEdge, 328));
    EXPECT_EQ(game.scene, Title);
}

// The title music keeps playing while OPTIONS opens, stops and rewinds to 0 on Ranking, and after
// EXIT starts again from under 50 ms with the logo back at distance 5000.
TEST_F(TitleMenu, TheMusicPlaysOncePerVisitAndRankingLeadsAway)
{
    ReachTitle();
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(SoundPlaying(SoundTitle));
    ASSERT_TRUE(Click(kLeftEdge, 360));  // OPTIONS leaves the music playing on
    ASSERT_TRUE(Frame());
    EXPECT_GT(SonaraGetPositionMs(SoundTitle), 0u) << "not started again";
    EXPECT_TRUE(SoundPlaying(SoundTitle));

    game.menus.panels[Options].state = Closed;
    ASSERT_TRUE(Click(kLeftEdge, 328));
    EXPECT_EQ(game.scene, Ranking);
    EXPECT_FALSE(SoundPlaying(SoundTitle));
    EXPECT_EQ(SonaraGetPositionMs(SoundTitle), 0u);
    EXPECT_TRUE(SoundPlaying(SoundRanking));
    EXPECT_EQ(game.recordScreens.rankingView, 1);

    ASSERT_TRUE(Click(kLeftEdge, 456));  // EXIT: a fresh visit, the music from its start
    EXPECT_EQ(game.scene, Title);
    EXPECT_EQ(game.phase, 1);
    EXPECT_EQ(game.view.viewDistance, 5000);
    EXPECT_TRUE(SoundPlaying(SoundTitle));
    EXPECT_LT(SonaraGetPositionMs(SoundTitle), 50u);
}

}  // namespace
