// Start-up, input and shut-down of the host, through the real loop.
#include <gtest/gtest.h>

#include "gfx/display.h"
#include "state/game_state.h"
#include "support/bitmap_fixture.h"
#include "support/headless_game.h"

namespace {

// Carries no code of its own; it only names these tests, which run on HeadlessGame.
class Host : public HeadlessGame {};

// The key code of Esc, 27.
constexpr int32_t kEscape = 27;

// Esc ends the program from any scene; the scene is set by hand because most
// screens cannot be reached by play yet.
class EscapeQuits : public Host, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EscapeQuits, FromEveryScene)
{
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(Pass());
    game.scene = GetParam();
    // The cursor is hidden while the game runs and shown again only on the way out.
    EXPECT_FALSE(HeadlessCursorVisible());
    PressKey(kEscape);
    // Pass returns false once the loop has ended, here on the quit message that Esc produces.
    EXPECT_FALSE(Pass()) << "the loop ends on the quit message";
    EXPECT_EQ(exitCode_, 0);
    EXPECT_EQ(display.device, nullptr) << "the display was released";
    EXPECT_TRUE(HeadlessCursorVisible()) << "the cursor is shown again";
    EXPECT_FALSE(HeadlessWindowOpen());
}

// Each scene value runs as its own case, so an Esc that fails in one scene names that scene.
INSTANTIATE_TEST_SUITE_P(Scenes, EscapeQuits,
                         ::testing::Values(Loading, Title, Play, StageIntro, StageClear, GameOver, Ending, NameEntry,
                                           Ranking));

TEST_F(Host, WindowManagerCloseQuitsToo)
{
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(Pass());
    // The window manager's close message takes the same way out as Esc.
    Send(HostMessageKind::Close);
    EXPECT_FALSE(Pass());
    EXPECT_EQ(exitCode_, 0);
    EXPECT_FALSE(HeadlessWindowOpen());
}

// A display that cannot be created gives exactly one message box and exit code 0, and nothing is
// ever presented.
TEST_F(Host, DisplayFailureShowsOneBoxAndExitsWithZero)
{
    HeadlessFailDisplay(true);
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, "Can't create DirectDraw Object");
    EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "error");
    EXPECT_FALSE(HeadlessWindowOpen());
    EXPECT_EQ(HeadlessLastFrame().presentCount, 0);
}

// A failed window returns 1 before any box can be shown.
TEST_F(Host, WindowFailureReturnsOneWithoutABox)
{
    HeadlessFailWindow(true);
    EXPECT_EQ(Start(), 1);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

TEST_F(Host, ActivationRestoresLostSurfacesAndReloadsTheSheet)
{
    // A 640 x 272 sheet whose pixel (x, y) is (x + y) % 256.
    BitmapShape shape;
    shape.width = 640;
    shape.height = 272;
    // The pixel checked below sits at row 5, column 7, index 5 * 640 + 7, and holds (7 + 5) % 256
    // = 12.
    HeadlessSetResource("BITMAP", ResourceType::Bitmap, MakeBitmap(shape, [](int x, int y) { return (x + y) % 256; }));
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(Pass());
    ASSERT_EQ(display.spriteSheet->pixels[5 * 640 + 7], 12);

    // With every surface lost, a pass presents nothing: the present count stays where it was.
    LoseAllSurfaces(display.device);
    const int presented = HeadlessLastFrame().presentCount;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(HeadlessLastFrame().presentCount, presented) << "a lost display shows nothing";

    // Param 0 is deactivation; only param 1 restores the surfaces and reloads the sheet from the
    // resource.
    Send(HostMessageKind::ActivateApp, 0);
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(display.spriteSheet->lost) << "deactivation does nothing";

    Send(HostMessageKind::ActivateApp, 1);
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(display.spriteSheet->lost);
    EXPECT_FALSE(display.primary->lost);
    EXPECT_EQ(display.spriteSheet->pixels[5 * 640 + 7], 12) << "the sheet was loaded again";
    // The restoring pass presents exactly one frame.
    EXPECT_EQ(HeadlessLastFrame().presentCount, presented + 1);
}

TEST_F(Host, LeftClickAdvancesOnlyOnceTheScreenAcceptsIt)
{
    StartAtTitle();
    // Scene, phase and stage are set by hand so that the click meets StageClear directly.
    game.scene = StageClear;
    game.phase = 0;
    game.run.stageIndex = 4;
    HoldLeft();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, StageClear) << "phase 0: the prompt is not shown yet";
    EXPECT_EQ(game.input.leftButtonDown, 1);
    ReleaseLeft();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.input.leftButtonDown, 0);

    // Once the phase is 1, a new press advances: stage index 4 becomes 5 and the scene becomes
    // StageIntro.
    game.phase = 1;
    HoldLeft();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, StageIntro);
    EXPECT_EQ(game.run.stageIndex, 5);
}

struct LastStageCase {
    int32_t playMode;
    int32_t scene;  // after the click
    int32_t stageIndex;
};

class LeftClickAfterTheLastStage : public Host, public ::testing::WithParamInterface<LastStageCase> {};

TEST_P(LeftClickAfterTheLastStage, EndsTheTimeTrialOrStartsOverInFreeMode)
{
    StartAtTitle();
    game.scene = StageClear;
    game.run.playMode = GetParam().playMode;
    game.phase = 1;
    // Index 49 is the stage after which a time trial ends (index 50, Ending) and free mode goes
    // back to index 0.
    game.run.stageIndex = 49;
    HoldLeft();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, GetParam().scene);
    EXPECT_EQ(game.run.stageIndex, GetParam().stageIndex);
}

INSTANTIATE_TEST_SUITE_P(Modes, LeftClickAfterTheLastStage,
                         ::testing::Values(LastStageCase{TimeTrial, Ending, 50},
                                           LastStageCase{FreeMode, StageIntro, 0}));

TEST_F(Host, AnyKeyLeavesTheEndingForTheRanking)
{
    StartAtTitle();
    game.scene = Ending;
    // Phase 3 is where the ending takes a key; the key also marks the game as completed.
    game.phase = 3;
    PressKey('X');
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, Ranking);
    EXPECT_EQ(game.records.allCleared, 1);

    // Ranking does not react to keys, so the scene stays.
    PressKey('X');  // other scenes ignore keys
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, Ranking);
}

}  // namespace

namespace {

// A touchpad's tap presses and releases between two frames; the frame still sees
// the button held once, so the click acts, and then the release takes effect.
TEST_F(Host, AQuickClickIsSeenByOneFrame)
{
    // (320, 328) falls in the title's RANKING band, so the one frame that sees the press opens the
    // ranking.
    StartAtTitle();
    MoveMouse(320, 328);  // the title's "RANKING" band
    HoldLeft();
    ReleaseLeft();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.scene, Ranking);
    EXPECT_EQ(game.input.leftButtonDown, 0) << "released once that frame ran";

    // A press, release and press again before a frame leaves the button held.
    HoldLeft();
    ReleaseLeft();
    HoldLeft();
    ASSERT_TRUE(Pass());
    ASSERT_TRUE(Pass());
    EXPECT_EQ(game.input.leftButtonDown, 1);
}

}  // namespace
