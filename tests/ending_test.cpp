// The ending through the real loop, reached by the click after the last stage of
// a time trial: the total entered once, the scrolling result, the credits'
// phases and looks, and the key that leads on to the ranking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/sheet_layout.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/screen_watch.h"

namespace {

// One scroller step a frame: more than 50 ms each.
const FrameRate kSlow{30, {51}};

// Drives the ending through the real game loop and checks what it draws, what it plays and what it
// stores. EndingScreen forges the state of stage 50's clear screen in a time trial and clicks, so
// each test starts on the ending's first frame. The tests then run frames until game.ending or
// game.phase reaches a chosen value, and inspect the recorded blits, dot counts and sounds.
// Parameterised fixtures vary how many totals in the ranking beat the run, the frame rate and the
// player's name.
class EndingScreen : public ScreenWatch {
protected:
    // Reaches the title at the given frame rate, 60 fps unless told otherwise, then makes the
    // click that starts the ending.
    void Enter(const FrameRate& rate = kAt60)
    {
        ReachTitle(rate);
        ClickAfterTheLastStage();
    }

    // The click that leaves stage 50's clear screen in a time trial; the
    // ending's first frame runs with it.
    void ClickAfterTheLastStage()
    {
        // These four fields are the state the click reads; with stage index 49 in a time trial,
        // the click leads to the ending rather than to another stage's intro.
        game.scene = StageClear;
        game.phase = 1;
        game.run.stageIndex = 49;
        game.run.playMode = TimeTrial;
        MoveMouse(320, 240);
        // The button is held through one frame and let go after it, so that frame sees the press.
        HoldLeft();
        ASSERT_TRUE(Frame());
        ReleaseLeft();
        ASSERT_EQ(game.scene, Ending);
        ASSERT_EQ(game.phase, 2) << "the first credit is on its way";
    }

    // The three dot sprites that words are drawn with, so this counts the particles drawn on
    // screen.
    int Dots() const { return Count(kOrangeDot) + Count(kBlueDot) + Count(kPinkDot); }
};

struct TotalCase {
    int better;  // totals already in the ranking that beat this run's
    // The place the run's total should take; 10 means it took none.
    int32_t placement;
};

class TotalEntry : public EndingScreen, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(TotalEntry, TheTotalEntersItsRankingOnceOnTheFirstFrame)
{
    const TotalCase& c = GetParam();
    ReachTitle();
    // Each filled place gets 100000 + k ms, faster than the run's 754321, so the run lands right
    // behind them: with 3 better it takes place 3, and with 10 better it takes no place.
    for (int k = 0; k < c.better; ++k)
        game.records.totalRanking[k] = RankEntry{100000 + k, 2020, 1, 1, 0, 0, "OLD"};
    std::strcpy(game.records.playerName, "RUNNER");
    HeadlessSetLocalTime({2026, 7, 4, 21, 9, 33});
    game.run.totalTime = 754321;
    ClickAfterTheLastStage();
    EXPECT_EQ(game.records.totalPlacement, c.placement);
    if (c.placement < kPlaces) {
        EXPECT_EQ(game.records.totalRanking[c.placement], (RankEntry{754321, 2026, 7, 4, 21, 9, "RUNNER"}));
    }
    EXPECT_TRUE(SoundPlaying(SoundEnding));

    // A snapshot taken after the first frame; unchanged by the time credit 1 begins, it shows that
    // later frames do not enter the total again.
    RankEntry kept[kPlaces];
    std::copy(std::begin(game.records.totalRanking), std::end(game.records.totalRanking), kept);
    ASSERT_TRUE(FramesUntil([] { return game.ending.creditIndex == 1; }));
    EXPECT_TRUE(std::equal(std::begin(kept), std::end(kept), std::begin(game.records.totalRanking)))
        << "entered once only";
    EXPECT_EQ(game.records.totalPlacement, c.placement);
}

// The run's total goes at the front, in the middle, and nowhere at all.
INSTANTIATE_TEST_SUITE_P(Cases, TotalEntry, ::testing::Values(TotalCase{0, 0}, TotalCase{3, 3}, TotalCase{10, 10}),
                         [](const auto& info) { return "Behind" + std::to_string(info.param.better); });

TEST_F(EndingScreen, TheResultScrollsBetweenTheBandsInItsColours)
{
    // Stage s + 1 takes s + 1 seconds, so stage 1 reads 00m01s00; stage 13 reads 12m34s32, stage
    // 50 shows minutes beyond 99 as 100m00s00, and the total reads 121m01s23.
    for (int s = 0; s < kStageCount; ++s)
        game.run.stageTimes[s] = 1000 * (s + 1);
    game.run.stageTimes[12] = 754321;
    game.run.stageTimes[49] = 6000000;
    game.run.totalTime = 7261230;
    Enter(kSlow);
    EXPECT_TRUE(ShowsCentred(32, "CONGRATURATIONS !!", 2));
    EXPECT_TRUE(ShowsCentred(368, "Hit Any Key to RANKING !", 0));
    EXPECT_TRUE(ShowsCentred(416, "THANK YOU FOR PLAYING.", 1));
    // 40 tiles of 16 px cover the 640 px width, once in the band at y 80 and once in the band at y
    // 320.
    EXPECT_EQ(Count(kBandTile), 80);
    for (int x = 0; x < 640; x += 16) {
        EXPECT_TRUE(Shows([x] { DrawSprite(x, 80, kBandTile); }));
        EXPECT_TRUE(Shows([x] { DrawSprite(x, 320, kBandTile); }));
    }

    struct Case {
        int line, pixel;  // the scroller's place
        int row;
        const char* text;
        int color;
    };
    const Case cases[] = {
        {0, 0, 14, "RESULT", 2},
        {14, 0, 0, "RESULT", 2},
        {14, 5, 2, "STAGE 01  :  00m01s00", 0},
        {14, 5, 14, "STAGE 13  :  12m34s32", 0},
        {60, 0, 5, "STAGE 50  :  100m00s00", 0},
        {60, 9, 7, "TOTAL TIME  :  121m01s23", 1},
        {67, 0, 0, "TOTAL TIME  :  121m01s23", 1},
        {0, 3, 14, "RESULT", 2},  // round again after the total
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            FramesUntil([&c] { return game.ending.scrollLine == c.line && game.ending.scrollPixel == c.pixel; }));
        EXPECT_TRUE(ShowsCentred(96 + 16 * c.row - c.pixel, c.text, c.color)) << c.text;
        // Blank lines draw nothing: only the filled rows put glyphs between the bands.
        int rows = 0;
        for (int k = 0; k < 15; ++k) {
            const int y = 96 + 16 * k - c.pixel;
            rows += std::any_of(blits_.begin(), blits_.end(),
                                [y](const BlitRecord& b) { return b.y == y && b.rect.bottom - b.rect.top == 16; });
        }
        const int j0 = c.line;
        int filled = 0;
        for (int k = 0; k < 15; ++k) {
            const int j = (j0 + k) % 68;
            filled += j == 14 || (j >= 16 && j <= 65) || j == 67;
        }
        EXPECT_EQ(rows, filled) << "at line " << c.line;
    }
}

// A step comes with the frame that brings the collected time past 50 ms: 4 frames at 16 ms (64), 3
// at 25 ms (75, since 50 is not more), 2 at 50 ms and every frame at 51 ms.
TEST_F(EndingScreen, TheScrollerStepsAfterMoreThanFiftyMilliseconds)
{
    struct Case {
        uint32_t frameMs;
        int framesPerStep;
    };
    Enter();
    for (const Case& c : {Case{16, 4}, Case{25, 3}, Case{50, 2}, Case{51, 1}}) {
        UseRate({0, {c.frameMs}});
        // The position across the whole 68 * 16 px loop, so a step from the last pixel back to 0
        // still compares as one step.
        const auto pixel = [] { return game.ending.scrollLine * 16 + game.ending.scrollPixel; };
        int last = pixel();
        // Waits for one step first, so each count starts right after a step.
        ASSERT_TRUE(FramesUntil([&] { return pixel() != last; }, 10));
        for (int step = 0; step < 40; ++step) {
            last = pixel();
            for (int f = 1; f < c.framesPerStep; ++f) {
                ASSERT_TRUE(Frame());
                ASSERT_EQ(pixel(), last) << c.frameMs << " ms";
            }
            ASSERT_TRUE(Frame());
            ASSERT_EQ(pixel(), (last + 1) % (68 * 16)) << c.frameMs << " ms";
        }
    }
}

class CreditAtRate : public EndingScreen, public ::testing::WithParamInterface<FrameRate> {};

struct CreditFrame {
    int32_t credit, phase;
    double slideX;
    int dt;
    int dots;
    double meanY;
};

TEST_P(CreditAtRate, FliesInHoldsThreeSecondsAndBursts)
{
    const double fps = GetParam().fps;
    const int longestFrame = 34;
    Enter(GetParam());
    // The first frame moves the word left of 1000 by 340 / fps * 100 / fps; at 60 fps that is
    // about 9.44, to about 990.56.
    EXPECT_EQ(game.view.slideX, 1000 - 340 / fps * 100 / fps) << "its first step from x 1000";
    EXPECT_EQ(Dots(), 0) << "beyond the right edge";

    // Credit 1 is the first whose hold starts with the phase timer at 0.
    ASSERT_TRUE(FramesUntil([] { return game.ending.creditIndex == 1; }));
    std::vector<CreditFrame> frames;
    while (game.ending.creditIndex == 1 && frames.size() < 2000) {
        ASSERT_TRUE(Frame());
        double sumY = 0;
        for (int i = 0; i < game.view.particleCount; ++i)
            sumY += game.view.particles[i].y;
        // The frame time just used is the one before next_ in the rate's list, which repeats.
        frames.push_back({game.ending.creditIndex, game.phase, game.view.slideX,
                          static_cast<int>(rate_.frameMs[(next_ - 1) % rate_.frameMs.size()]), Dots(),
                          sumY / game.view.particleCount});
    }
    ASSERT_EQ(frames.back().credit, 2);

    // Runs of equal phases: the phase each frame ends in, and the time that
    // counted towards leaving it (the frames after the one that entered it,
    // up to the one that left it).
    struct Run {
        int phase, frames, ms;
    };
    std::vector<Run> runs;
    // Time is added to the open run before a new run starts, so the frame that leaves a phase
    // counts toward that phase.
    for (const CreditFrame& f : frames) {
        if (!runs.empty())
            runs.back().ms += f.dt;
        if (runs.empty() || runs.back().phase != f.phase)
            runs.push_back({f.phase, 0, 0});
        ++runs.back().frames;
    }
    // Flying in (2), holding (3), bursting (4), then the next credit's flight.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].phase, 2);
    EXPECT_EQ(runs[1].phase, 3);
    EXPECT_EQ(runs[2].phase, 4);
    EXPECT_EQ(runs[3].phase, 2) << "the next credit is built and set off at once";

    // Flying in: past the centre once (how far depends on the frame that
    // crosses it), back, and stopped exactly on it, in about the same real
    // time at either rate.
    int crossings = 0;
    // A sign change of slideX - 320 between two frames is one crossing of the centre.
    for (int i = 1; i < runs[0].frames; ++i)
        crossings += (frames[i - 1].slideX - 320) * (frames[i].slideX - 320) < 0;
    EXPECT_EQ(crossings, 1);
    // The last flying frame is back left of the centre, and the first held frame sits exactly on
    // it.
    EXPECT_LT(frames[runs[0].frames - 1].slideX, 320);
    EXPECT_EQ(frames[runs[0].frames].slideX, 320);
    EXPECT_GT(runs[0].ms, 200);
    EXPECT_LT(runs[0].ms, 350);

    // Holding still, whole on the screen, for three seconds.
    const CreditFrame& held = frames[runs[0].frames];
    EXPECT_GT(runs[1].ms, 3000);
    // longestFrame is the slowest frame in either rate's list, so the hold may overrun three
    // seconds by no more than one frame.
    EXPECT_LE(runs[1].ms, 3000 + longestFrame);
    for (int i = 0; i < runs[1].frames; ++i) {
        const CreditFrame& f = frames[runs[0].frames + i];
        EXPECT_EQ(f.slideX, 320);
        EXPECT_EQ(f.meanY, held.meanY);
        // Credit 1 is the version line.
        EXPECT_EQ(f.dots, WordSize("Ver.1.30"));
    }

    // Bursting for 0.7 s: the pieces fall, and some leave the screen.
    EXPECT_GT(runs[2].ms, 700);
    EXPECT_LE(runs[2].ms, 700 + longestFrame);
    // The last frame recorded already belongs to credit 2, so the one before it ends the burst.
    const CreditFrame& last = frames[frames.size() - 2];
    EXPECT_LT(last.meanY, held.meanY - 100);
    EXPECT_LT(last.dots, held.dots);
}

INSTANTIATE_TEST_SUITE_P(Rates, CreditAtRate, ::testing::Values(kAt30, kAt60),
                         [](const auto& info) { return "At" + std::to_string(info.param.fps) + "Fps"; });

class Credits : public EndingScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(Credits, RunInOrderWithThePlayersNameLast)
{
    struct Credit {
        const char* text;
        bool heading;
    };
    const char* name = GetParam();
    const Credit credits[] = {
        {"TALUS", true},       {"Ver.1.30", true}, {"PROGRAM", true},        {"HALVO(22)", false}, {"STAGE EDIT", true},
        {"HALVO(22),", false}, {"DORAVIN", false}, {"SPECIAL THANKS", true}, {"urvel,", false},    {"LINDQVAR,", false},
        {"TASSE,", false},     {"PEMU,", false},   {"AND...", false},        {name, false},        {"TALUS", true},
    };
    ReachTitle(kSlow);
    std::strcpy(game.records.playerName, name);
    ClickAfterTheLastStage();
    for (int i = 0; i < 15; ++i) {
        const Credit& c = credits[i];
        SCOPED_TRACE(c.text);
        // The list cycles after 14 credits, so the fifteenth, TALUS again, is credit 0. Each
        // credit is checked in phase 3, while it is held.
        ASSERT_TRUE(FramesUntil([i] { return game.ending.creditIndex == i % 14 && game.phase == 3; }));
        EXPECT_EQ(game.view.particleCount, WordSize(c.text));
        EXPECT_EQ(Dots(), game.view.particleCount) << "held whole on the screen";
        // An empty name builds no particles, which leaves no colours to check.
        if (game.view.particleCount == 0)
            continue;
        // Headings look like the title's logo, names are orange and blue.
        EXPECT_EQ(Count(kPinkDot) > 0, c.heading);
        EXPECT_EQ(Count(kOrangeDot) > 0, !c.heading);
        EXPECT_GT(Count(kBlueDot), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, Credits, ::testing::Values("ABC", ""),
                         [](const auto& info) { return *info.param ? "Named" : "NoName"; });

TEST_F(EndingScreen, TheDotAtTheCentreHidesWhileTheWordBursts)
{
    Enter(kSlow);
    ASSERT_TRUE(FramesUntil([] { return game.ending.creditIndex == 2 && game.phase == 3; }));  // PROGRAM
    // The aimless particle is the one at the word's centre with no velocity; every other particle
    // must have a burst direction.
    int aimless = -1;
    for (int i = 0; i < game.view.particleCount; ++i) {
        const Particle& p = game.view.particles[i];
        if (p.aimless) {
            EXPECT_EQ(aimless, -1) << "one only";
            aimless = i;
            EXPECT_EQ(p.x, 0);
            EXPECT_EQ(p.y, 0);
            EXPECT_EQ(p.vx, 0);
            EXPECT_EQ(p.vy, 0);
        } else {
            EXPECT_GT(std::hypot(p.vx, p.vy), 0) << i;
        }
    }
    ASSERT_NE(aimless, -1);
    EXPECT_EQ(Dots(), game.view.particleCount) << "shown while held";
    // The centre dot is drawn exactly once while the word is held.
    EXPECT_EQ(std::count_if(blits_.begin(), blits_.end(), [](const BlitRecord& b) { return b.x == 316 && b.y == 196; }),
              1)
        << "the centre dot at (320 - 4, 196)";

    ASSERT_TRUE(FramesUntil([] { return game.phase == 4; }));
    // From the first burst frame, the centre dot is no longer drawn.
    EXPECT_EQ(Dots(), game.view.particleCount - 1) << "the first burst frame shows all but the centre";
    while (game.phase == 4) {
        // Every particle position must stay finite on every burst frame, including the aimless
        // one.
        for (int i = 0; i < game.view.particleCount; ++i)
            ASSERT_TRUE(std::isfinite(game.view.particles[i].x) && std::isfinite(game.view.particles[i].y)) << i;
        ASSERT_TRUE(Frame());
    }
}

TEST_F(EndingScreen, AKeyLeadsToTheRankingAndUnlocksFreeMode)
{
    Enter();
    ASSERT_EQ(game.records.allCleared, 0);
    // Clicks, even at the place where the ranking's EXIT button will be, leave the scene on the
    // ending and allCleared at 0.
    ASSERT_TRUE(Click(320, 240, 5));
    ASSERT_TRUE(Click(10, 456));  // where the ranking's EXIT will be
    EXPECT_EQ(game.scene, Ending) << "the mouse does nothing here";
    EXPECT_EQ(game.records.allCleared, 0);

    // Any key will do; 'R' is the one this test presses.
    PressKey('R');
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.scene, Ranking);
    EXPECT_EQ(game.records.allCleared, 1);
    EXPECT_FALSE(SoundPlaying(SoundEnding));
    EXPECT_TRUE(SoundPlaying(SoundRanking));
    EXPECT_EQ(game.recordScreens.rankingView, 1);
}

}  // namespace
