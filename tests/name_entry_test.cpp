// The name entry through the real loop: typing on the grid, the buttons and
// their bands, the refusals, and OK starting the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "gfx/sheet_layout.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/player_path.h"

namespace {

class NameEntryScreen : public PlayerPath {
protected:
    // From the title through "TIME TRIAL MODE", with the name the settings file kept.
    void Enter(const char* name)
    {
        WriteBytes("talus130.sys", SettingsBytes(64, 1, 0, name));
        Launch();
        ASSERT_TRUE(ChooseOnTitle(kGameStartY));
        ASSERT_TRUE(ChooseItem(ModeSelect, kTimeTrialRow));
        // ASSERT inside this void helper only returns from Enter, so a failed step here stops the
        // setup but not the calling test.
        ASSERT_EQ(game.scene, NameEntry);
    }

    // What a press at (x, y) adds to an empty name.
    std::string Typed(int x, int y)
    {
        // The screen keeps the length apart from the text, so both are cleared for each press to
        // start from an empty name.
        game.records.playerName[0] = '\0';
        game.recordScreens.nameLength = 0;
        EXPECT_TRUE(Click(x, y));
        return game.records.playerName;
    }

    std::string Name() const { return game.records.playerName; }
};

TEST_F(NameEntryScreen, AFullNameRefusesMoreButBackSpaceWorks)
{
    Enter("");
    EXPECT_TRUE(SoundPlaying(SoundNameEntry));
    // Seven characters fill the name; the presses on a grid cell and on SPACE below are both
    // refused.
    ASSERT_TRUE(TypeName("Ab9$~!z"));
    EXPECT_EQ(Name(), "Ab9$~!z");
    EXPECT_EQ(game.recordScreens.nameLength, 7);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.view.particleCount, WordSize("Ab9$~!z")) << "the word shows the whole name";

    // A grid cell and the SPACE button are each refused with the error sound; SonaraStopRewind
    // resets that sound so the next pass checks a fresh one.
    for (const int y : {NameCellY('Q'), kSpaceY}) {
        EXPECT_FALSE(SoundPlaying(SoundError));
        ASSERT_TRUE(Click(NameCellX('Q'), y));
        EXPECT_EQ(Name(), "Ab9$~!z");
        EXPECT_TRUE(SoundPlaying(SoundError));
        SonaraStopRewind(SoundError);
    }
    // x 320 lies within every button's width, so the y alone picks BACK SPACE.
    ASSERT_TRUE(Click(320, kBackSpaceY));
    EXPECT_EQ(Name(), "Ab9$~!");
    EXPECT_EQ(game.recordScreens.nameLength, 6);
    EXPECT_FALSE(SoundPlaying(SoundError));
    EXPECT_TRUE(SoundPlaying(SoundOpen));
    EXPECT_EQ(game.view.particleCount, WordSize("Ab9$~!"));
    ASSERT_TRUE(Click(320, kSpaceY));
    EXPECT_EQ(Name(), "Ab9$~! ");
}

TEST_F(NameEntryScreen, ASavedFullNameIsFullOnEntry)
{
    // "SEVENCH" is seven characters, so the name kept in the settings fills the name from the
    // start and nameLength is taken from it.
    Enter("SEVENCH");
    EXPECT_EQ(game.recordScreens.nameLength, 7);
    ASSERT_TRUE(Click(NameCellX('a'), NameCellY('a')));
    EXPECT_EQ(Name(), "SEVENCH");
    EXPECT_TRUE(SoundPlaying(SoundError));
}

TEST_F(NameEntryScreen, AnEmptyNameRefusesBackSpaceAndStartsTheRun)
{
    Enter("");
    ASSERT_TRUE(Click(320, kBackSpaceY));
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(game.recordScreens.nameLength, 0);
    EXPECT_TRUE(SoundPlaying(SoundError));
    EXPECT_EQ(game.view.particleCount, 0);
    // OK accepts an empty name and still starts the run.
    ASSERT_TRUE(Click(320, kOkY));
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(Name(), "");
}

TEST_F(NameEntryScreen, EachCellTakesItsEighteenPixels)
{
    struct Case {
        int x, y;
        const char* typed;
    };
    // Cells are 18 px wide from x 32 and 16 px high from y 288, 32 to a row from character 32:
    // (589, 335) gives column (589 - 32) / 18 = 30, row (335 - 288) / 16 = 2, character 32 + 2 *
    // 32 + 30 = 126.
    const Case cases[] = {
        {49, 288, ""},    // column 0 of row 0 is the empty space cell
        {50, 288, "!"},   // column 1 starts at x 50
        {67, 303, "!"},   // and ends at 67, 303
        {68, 303, "\""},  //
        {50, 287, ""},    // above the grid
        {31, 300, ""},    // left of it
        {32, 304, "@"},   // row 1 starts at y 304
        {589, 335, "~"},  // the last character
        {607, 335, ""},   // the empty cell of 127
        {608, 330, ""},   // right of the grid
        {320, 336, ""},   // below it
    };
    Enter("");
    for (const Case& c : cases)
        EXPECT_EQ(Typed(c.x, c.y), c.typed) << "at " << c.x << ", " << c.y;
}

TEST_F(NameEntryScreen, ButtonsLightStrictlyInsideTheirBands)
{
    struct Case {
        int y;
        const char* lit;  // nullptr: none
    };
    // Each band runs from its top to top + 16 and excludes both edges: SPACE's top is 352, so it
    // lights from 353 to 367.
    const Case cases[] = {
        {352, nullptr},      {353, "SPACE"}, {367, "SPACE"}, {368, nullptr}, {384, nullptr}, {385, "BACK SPACE"},
        {399, "BACK SPACE"}, {432, nullptr}, {433, "OK"},    {447, "OK"},    {448, nullptr},
    };
    const char* buttons[] = {"SPACE", "BACK SPACE", "OK"};
    const int tops[] = {352, 384, 432};
    Enter("");
    for (const Case& c : cases) {
        // x 5 lies far left of the buttons' text, yet they still light, so only y is tested here.
        MoveMouse(5, c.y);
        ASSERT_TRUE(Frame());
        for (int k = 0; k < 3; ++k) {
            const bool lit = c.lit != nullptr && std::strcmp(c.lit, buttons[k]) == 0;
            EXPECT_TRUE(ShowsCentred(tops[k], buttons[k], lit ? 1 : 0)) << buttons[k] << " at y " << c.y;
        }
    }
    // The lighting and the press share one band, so the top row also fails to type.
    EXPECT_EQ(Typed(320, 352), "") << "the top row of SPACE's band does nothing";
    EXPECT_EQ(Typed(320, 353), " ");
}

TEST_F(NameEntryScreen, HoldingTheButtonTypesOneCharacter)
{
    Enter("");
    // A press held across several frames types once, not once per frame.
    ASSERT_TRUE(Click(NameCellX('K'), NameCellY('K'), 20));
    EXPECT_EQ(Name(), "K");
    ASSERT_TRUE(Click(320, kBackSpaceY, 20));
    EXPECT_EQ(Name(), "");
    ASSERT_TRUE(Click(320, kSpaceY, 20));
    EXPECT_EQ(Name(), " ");
}

TEST_F(NameEntryScreen, OkStartsStageOnesIntroAfresh)
{
    Enter("");
    ASSERT_TRUE(TypeName("RUN"));
    // What a run before this one left behind.
    game.run.stageIndex = 17;
    game.run.totalTime = 123456;
    game.records.stagePlacement[3] = 2;
    game.records.totalPlacement = 4;
    MoveMouse(320, kOkY);
    HoldLeft();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.phase, 0);
    EXPECT_EQ(game.run.stageIndex, 0);
    EXPECT_EQ(game.run.totalTime, 0);
    for (int s = 0; s < kStageCount; ++s)
        EXPECT_EQ(game.records.stagePlacement[s], 10) << s;
    EXPECT_EQ(game.records.totalPlacement, 10);
    EXPECT_GT(game.stage.blocksLeft, 0) << "stage 1 was built";
    EXPECT_EQ(Name(), "RUN");
    EXPECT_FALSE(SoundPlaying(SoundNameEntry));
    EXPECT_TRUE(SoundPlaying(SoundChange));
    // Held on, the button starts nothing more: the intro goes its way.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Frame());
    EXPECT_EQ(game.phase, 1);
    // The intro's swing starts at 270 and falls by 10 on each of these four frames: 270 - 40 =
    // 230.
    EXPECT_EQ(game.view.swingAngle, 270 - 4 * 10);
}

TEST_F(NameEntryScreen, TheNameSwingsBetweenThirtyDegreesEitherWay)
{
    Enter("SWING");
    double low = 0, high = 0;
    bool reversed = false;
    for (int i = 0; i < 200; ++i) {
        const double before = game.view.swingAngle;
        ASSERT_TRUE(Frame());
        const double step = game.view.swingAngle - before;
        // Every frame moves the angle by exactly 100 / 60 degrees, about 1.67, in one direction or
        // the other.
        EXPECT_NEAR(std::fabs(step), 100.0 / 60, 1e-9);
        reversed |= step < 0;
        low = std::min(low, game.view.swingAngle);
        high = std::max(high, game.view.swingAngle);
    }
    EXPECT_TRUE(reversed);
    // The turn reverses only after passing 30, so the peak lies beyond it by less than two steps;
    // the same holds at -30.
    EXPECT_GT(high, 30);
    EXPECT_LT(high, 30 + 2 * 100.0 / 60);
    EXPECT_LT(low, -30);
    EXPECT_GT(low, -30 - 2 * 100.0 / 60);
}

}  // namespace
