#pragma once
// Runs the real host and frame loop on the headless backend, in a fresh empty
// working folder so save files never leak between tests or onto the player's.
// A scenario reads like a player's game: move the mouse, click, press keys, wait.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "support/scratch_folder.h"

class HeadlessGame : public ScratchFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start-up up to the loop; -1 when the loop runs (see StartGame).
    int Start();
    // Start-up and the loading screen, up to the title.
    void StartAtTitle();
    // Esc: the game writes its files and the loop ends with exit code 0.
    void QuitWithEscape();
    // Once the loop has ended: the program started again in the same folder, up
    // to the loop; -1 when it runs.
    int StartAgain();

    // Time. Each pass advances the clock by ms, then runs one pass of the loop;
    // all return false once the loop has ended.
    bool Pass(uint32_t ms = kFrameMs);
    bool PassFor(uint32_t ms);
    bool PassUntil(const std::function<bool()>& condition, int limit = 1000);
    bool PassUntilScene(int32_t scene, int limit = 1000);

    // The player's hands. Clicks and key presses take effect at the next pass.
    void MoveMouse(int x, int y);
    // Moves there, presses the left button, holds it for `holdFrames` passes, releases.
    bool ClickAt(int x, int y, int holdFrames = 1);
    void HoldLeft();
    void ReleaseLeft();
    void RightClick();
    void PressKey(int32_t code);
    void Send(HostMessageKind kind, int32_t param = 0);

    // Writes the last frame to <build>/frames/<name>.png for a person to look at.
    bool SaveFrame(const std::string& name);

    static constexpr uint32_t kFrameMs = 16;
    int exitCode_ = -1;
    bool loopEnded_ = false;
};
