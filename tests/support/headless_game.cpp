/*
 * Drives the real start-up and frame loop on the headless backend. Each pass advances the headless
 * clock, then runs one loop pass and records the exit code and whether the loop ended. Once it has
 * ended, every pass helper returns false without running. Input is posted as host messages and is
 * picked up at the next pass.
 */
#include "support/headless_game.h"

#include <filesystem>

#include "gfx/display.h"
#include "shell/host.h"
#include "state/game_state.h"

void HeadlessGame::SetUp()
{
    ScratchFolder::SetUp();
    HeadlessReset();
    exitCode_ = -1;
    loopEnded_ = false;
}

void HeadlessGame::TearDown()
{
    // The window is destroyed only if it is still open. The display is released and the backend
    // reset before the scratch folder is left.
    if (HeadlessWindowOpen())
        DestroyHostWindow();
    ReleaseDisplay();
    HeadlessReset();
    ScratchFolder::TearDown();
}

int HeadlessGame::Start() { return StartGame(); }

void HeadlessGame::StartAtTitle()
{
    // StartGame returns -1 while the loop runs. Any other value means start-up stopped, and the
    // assertion ends the test.
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassUntilScene(Title));
}

void HeadlessGame::QuitWithEscape()
{
    PressKey(27);
    EXPECT_FALSE(Pass()) << "the loop ends";
    EXPECT_EQ(exitCode_, 0);
}

int HeadlessGame::StartAgain()
{
    EXPECT_TRUE(loopEnded_) << "the first run has ended";
    ReleaseDisplay();
    HeadlessReset();
    // The game state is wiped as well, so the second run sees only what the first one left in the
    // working folder's files.
    game = GameState{};
    exitCode_ = -1;
    loopEnded_ = false;
    return Start();
}

bool HeadlessGame::Pass(uint32_t ms)
{
    if (loopEnded_)
        return false;
    HeadlessAdvanceTick(ms);
    // A result of 0 means the loop has ended, and exitCode_ then holds its code.
    loopEnded_ = RunLoopPass(&exitCode_) == 0;
    return !loopEnded_;
}

bool HeadlessGame::PassFor(uint32_t ms)
{
    // Passes go kFrameMs at a time until ms is covered, rounding up. For example, 40 ms runs three
    // passes, starting at 0, 16 and 32.
    for (uint32_t passed = 0; passed < ms; passed += kFrameMs) {
        if (!Pass())
            return false;
    }
    return true;
}

bool HeadlessGame::PassUntil(const std::function<bool()>& condition, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (condition())
            return true;
        if (!Pass())
            return false;
    }
    // The condition is checked once more after the last pass, so a limit of 1000 runs at most 1000
    // passes.
    return condition();
}

bool HeadlessGame::PassUntilScene(int32_t scene, int limit)
{
    return PassUntil([scene] { return game.scene == scene; }, limit);
}

void HeadlessGame::MoveMouse(int x, int y) { HeadlessMoveMouse(x, y); }

bool HeadlessGame::ClickAt(int x, int y, int holdFrames)
{
    MoveMouse(x, y);
    HoldLeft();
    for (int i = 0; i < holdFrames; ++i) {
        if (!Pass())
            return false;
    }
    // One more pass lets the game see the release, so holdFrames 1 runs two passes in all.
    ReleaseLeft();
    return Pass();
}

void HeadlessGame::HoldLeft() { Send(HostMessageKind::LeftButtonDown); }

void HeadlessGame::ReleaseLeft() { Send(HostMessageKind::LeftButtonUp); }

void HeadlessGame::RightClick() { Send(HostMessageKind::RightButtonDown); }

void HeadlessGame::PressKey(int32_t code) { Send(HostMessageKind::KeyDown, code); }

void HeadlessGame::Send(HostMessageKind kind, int32_t param) { PostHostMessage(HostMessage{kind, param}); }

bool HeadlessGame::SaveFrame(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(TALUS_BINARY_DIR) / "frames";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // An error while creating the folder is ignored here. The result is true when HeadlessWritePng
    // returns nonzero.
    return HeadlessWritePng((folder / (name + ".png")).c_str()) != 0;
}
