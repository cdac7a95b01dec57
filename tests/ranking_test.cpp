// The ranking through the real loop, reached from the title: what a visit starts
// with, the buttons and their bands, the highlighted rows, the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/sheet_layout.h"
#include "gfx/stage_picture.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/screen_watch.h"

namespace {

struct Point {
    int x, y;
};
// Points inside each button, used by Press. ButtonsLightStrictlyInsideTheirBands shows where each
// band begins and ends.
constexpr Point kTotal{400, 168}, kStage{400, 200}, kPrevious{100, 168}, kNext{100, 200}, kExit{320, 456};

class RankingScreen : public ScreenWatch {
protected:
    // The ASSERTs here end only this helper on failure; the calling test goes on.
    void Enter()
    {
        ReachTitle();
        ASSERT_TRUE(Click(10, 328));  // RANKING
        ASSERT_EQ(game.scene, Ranking);
    }

    bool Press(Point p, int holdFrames = 1) { return Click(p.x, p.y, holdFrames); }

    bool ShowsLabel(const char* text, int span, int y, int color)
    {
        // Centres the text in a span starting at x 0: x = (span - width) / 2. So span 896 centres
        // on x 448, 640 on x 320 and 272 on x 136.
        return Shows([=] { DrawText((span - TextWidth(text)) / 2, y, text, color); });
    }

    // The stage number sits centred on x 136 at y 176, in colour 2.
    bool ShowsStageNumber(const char* number) { return ShowsLabel(number, 272, 176, 2); }

    // The colour each of the ten rows is drawn in.
    std::vector<int> RowColors()
    {
        std::vector<int> colors;
        // Each row is compared with an empty-record row drawn in colour 2, then in colour 0. It
        // gives -1 when neither matches, so a row with other contents shows up in the vector.
        for (int k = 0; k < kPlaces; ++k)
            colors.push_back(ShowsRankingRow(k, "99m59s99", "NoEntry", "0000/00/00 00:00", 2)   ? 2
                             : ShowsRankingRow(k, "99m59s99", "NoEntry", "0000/00/00 00:00", 0) ? 0
                                                                                                : -1);
        return colors;
    }
};

TEST_F(RankingScreen, AVisitStartsOnStageOneWithEmptyRecords)
{
    ReachTitle();
    // Starting values unlike the defaults, so the checks below show a visit resets them:
    // previewStage to 0 and rankingView to 1.
    game.menus.previewStage = 12;
    game.recordScreens.rankingView = 0;
    ASSERT_TRUE(Click(10, 328));
    ASSERT_EQ(game.scene, Ranking);
    EXPECT_EQ(game.phase, 1);
    EXPECT_EQ(game.recordScreens.rankingView, 1);
    EXPECT_EQ(game.menus.previewStage, 0);
    EXPECT_TRUE(SoundPlaying(SoundRanking));

    EXPECT_TRUE(Shows([] { DrawStagePicture(0, 16, 16); }));
    EXPECT_TRUE(Shows([] {
        DrawText(80, 240, "RANK", 1);
        DrawText(144, 240, "TIME", 1);
        DrawText(272, 240, "NAME", 1);
        DrawText(384, 240, "DATE", 1);
    }));
    EXPECT_EQ(RowColors(), std::vector<int>(10, 0)) << "ten empty rows, none highlighted";
    // The selected view's label is drawn in colour 2, so a visit opens on STAGE TIME.
    EXPECT_TRUE(ShowsLabel("STAGE TIME", 896, 192, 2));
    EXPECT_TRUE(ShowsLabel("TOTAL TIME", 896, 160, 0));
    EXPECT_TRUE(ShowsStageNumber("1"));
    EXPECT_TRUE(ShowsLabel("EXIT", 640, 448, 0));
}

TEST_F(RankingScreen, TheRingTurnsAtFortyDegreesASecondAboveTheTables)
{
    Enter();
    EXPECT_GT(game.view.particleCount, 0);
    // Copied, because the frame changes the particle in place.
    const Particle before = game.view.particles[0];
    ASSERT_TRUE(Frame());
    const Particle& after = game.view.particles[0];
    // std::remainder with 2π folds the difference of the two angles into [-π, π], so a step across
    // the ±π seam does not read as almost a full turn. Here -40/60 degrees per frame gives 40
    // degrees a second at 60 frames a second, turning towards smaller angles.
    const double turned = std::remainder(std::atan2(after.z, after.x) - std::atan2(before.z, before.x), 2 * M_PI);
    EXPECT_NEAR(turned * 180 / M_PI, -40.0 / 60, 1e-9);
    // The height is unchanged, so the ring turns about the y axis.
    EXPECT_EQ(after.y, before.y);
    // Every dot that shows lies over the right-hand half of the screen, above the tables.
    int dots = 0;
    for (const BlitRecord& b : blits_) {
        if (b.rect == kPinkDot || b.rect == kBlueDot) {
            ++dots;
            EXPECT_GE(b.x, 256);
            EXPECT_LT(b.y, 160);
        }
    }
    // More than a quarter of the particles must appear as dots in that area.
    EXPECT_GT(dots, game.view.particleCount / 4);
}

TEST_F(RankingScreen, PreviousAndNextWrapOneStagePerPress)
{
    struct Step {
        Point button;
        int holdFrames;
        int stage;  // shown afterwards
    };
    // Starting from stage 0, PREVIOUS wraps to 49 and NEXT back to 0. A 20-frame hold on NEXT
    // still moves one stage, to 1, and PREVIOUS held for 20 frames returns to 0. After that, two
    // more PREVIOUS presses reach 49 and then 48.
    const Step steps[] = {
        {kPrevious, 1, 49}, {kNext, 1, 0}, {kNext, 20, 1}, {kPrevious, 20, 0}, {kPrevious, 1, 49}, {kPrevious, 1, 48},
    };
    Enter();
    for (const Step& s : steps) {
        ASSERT_TRUE(Press(s.button, s.holdFrames));
        EXPECT_EQ(game.menus.previewStage, s.stage);
        EXPECT_TRUE(SoundPlaying(SoundOpen));
        // The label is the index plus one, so stage 49 shows "50".
        EXPECT_TRUE(ShowsStageNumber(std::to_string(s.stage + 1).c_str()));
        EXPECT_TRUE(Shows([&] { DrawStagePicture(s.stage, 16, 16); }));
    }
}

TEST_F(RankingScreen, TheTotalViewHidesTheStageButtons)
{
    Enter();
    ASSERT_TRUE(Press(kTotal, 10));
    EXPECT_EQ(game.recordScreens.rankingView, 0);
    // The mouse is moved off every button, so the labels are drawn in their unlit colours.
    MoveMouse(600, 100);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(ShowsLabel("TOTAL TIME", 896, 160, 2));
    EXPECT_TRUE(ShowsLabel("STAGE TIME", 896, 192, 0));
    EXPECT_FALSE(ShowsStageNumber("1"));
    EXPECT_EQ(Count(kLightTile), 0) << "no stage picture";
    for (const char* hidden : {"PREVIOUS", "NEXT"}) {
        EXPECT_FALSE(ShowsLabel(hidden, 272, 160, 0));
        EXPECT_FALSE(ShowsLabel(hidden, 272, 192, 0));
    }
    EXPECT_EQ(RowColors(), std::vector<int>(10, 0));

    // Stopped here so the checks below show that the hidden buttons start no sound.
    SonaraStopRewind(SoundOpen);
    for (Point p : {kPrevious, kNext}) {
        ASSERT_TRUE(Press(p));
        EXPECT_EQ(game.menus.previewStage, 0);
        EXPECT_FALSE(SoundPlaying(SoundOpen));
    }
    ASSERT_TRUE(Press(kStage));
    EXPECT_EQ(game.recordScreens.rankingView, 1);
    EXPECT_TRUE(ShowsStageNumber("1"));
}

TEST_F(RankingScreen, OnlyThisRunsEntriesStandOut)
{
    ReachTitle();
    game.records.stagePlacement[1] = 3;  // this run took place 4 on stage 2
    // Place 1 of the total table, which is row 0.
    game.records.totalPlacement = 0;
    ASSERT_TRUE(Click(10, 328));
    EXPECT_EQ(RowColors(), std::vector<int>(10, 0)) << "stage 1: no entry of this run";
    ASSERT_TRUE(Press(kNext));
    std::vector<int> stage2(10, 0);
    stage2[3] = 2;
    EXPECT_EQ(RowColors(), stage2);
    ASSERT_TRUE(Press(kTotal));
    ASSERT_TRUE(Frame());
    std::vector<int> total(10, 0);
    total[0] = 2;
    EXPECT_EQ(RowColors(), total);
}

TEST_F(RankingScreen, EntriesShowTheirTimeNameAndDate)
{
    ReachTitle();
    RankEntry& e = game.records.stageRanking[0][0];
    // 6083450 ms is 101 minutes (6060000 ms), then 23 seconds and 450 ms. That is shown as
    // "101m23s45", with the last field in hundredths.
    e = RankEntry{6000000 + 83450, 2026, 3, 5, 14, 7, "ABC"};
    ASSERT_TRUE(Click(10, 328));
    EXPECT_TRUE(ShowsRankingRow(0, "101m23s45", "ABC", "2026/03/05 14:07", 0)) << "minutes past 99 take more digits";
}

TEST_F(RankingScreen, ButtonsLightStrictlyInsideTheirBands)
{
    struct Case {
        int x, y;
        const char* lit;  // nullptr: none
    };
    // Each button lights inside its band but not on its edges. PREVIOUS lights from x 17 to 255
    // and from y 161 to 175, but not at x 16, x 256 or y 160. EXIT lights from y 449 to 463, but
    // not at 448 or 464.
    const Case cases[] = {
        {100, 160, nullptr}, {100, 161, "PREVIOUS"}, {17, 175, "PREVIOUS"}, {16, 170, nullptr},  {255, 170, "PREVIOUS"},
        {256, 170, nullptr}, {257, 170, "TOTAL"},    {639, 170, "TOTAL"},   {400, 176, nullptr}, {256, 200, nullptr},
        {300, 193, "STAGE"}, {200, 207, "NEXT"},     {200, 208, nullptr},   {0, 449, "EXIT"},    {639, 463, "EXIT"},
        {320, 448, nullptr}, {320, 464, nullptr},
    };
    Enter();
    for (const Case& c : cases) {
        MoveMouse(c.x, c.y);
        ASSERT_TRUE(Frame());
        // True only when the case names this button; nullptr names none.
        const auto lit = [&c](const char* name) { return c.lit != nullptr && std::strcmp(c.lit, name) == 0; };
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        EXPECT_TRUE(ShowsLabel("PREVIOUS", 272, 160, lit("PREVIOUS") ? 1 : 0));
        EXPECT_TRUE(ShowsLabel("NEXT", 272, 192, lit("NEXT") ? 1 : 0));
        EXPECT_TRUE(ShowsLabel("TOTAL TIME", 896, 160, lit("TOTAL") ? 1 : 0));
        // Unlit, STAGE TIME keeps colour 2 because it is the selected view; lit, it is colour 1
        // like the rest.
        EXPECT_TRUE(ShowsLabel("STAGE TIME", 896, 192, lit("STAGE") ? 1 : 2));
        EXPECT_TRUE(ShowsLabel("EXIT", 640, 448, lit("EXIT") ? 1 : 0));
    }
}

TEST_F(RankingScreen, ExitLeadsBackToTheTitle)
{
    Enter();
    // NEXT and TOTAL first, so the exit can be seen to reset both the stage and the view.
    ASSERT_TRUE(Press(kNext));
    ASSERT_TRUE(Press(kTotal));
    MoveMouse(kExit.x, kExit.y);
    // The button stays down for this frame: the scene is already Title and SoundChange plays while
    // it is held. The title music is checked after the release.
    HoldLeft();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.scene, Title);
    EXPECT_EQ(game.phase, 0);
    EXPECT_EQ(game.recordScreens.rankingView, 0);
    EXPECT_EQ(game.menus.previewStage, 0);
    EXPECT_FALSE(SoundPlaying(SoundRanking));
    EXPECT_TRUE(SoundPlaying(SoundChange));
    ReleaseLeft();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.scene, Title);
    EXPECT_TRUE(SoundPlaying(SoundTitle));
}

}  // namespace
