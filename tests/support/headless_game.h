#pragma once
// Runs the real host and frame loop on the headless backend, in a fresh empty
// working folder so save files never leak between tests or onto the player's.
#include <cstdint>

#include "platform/headless/headless.h"
#include "support/scratch_folder.h"

class HeadlessGame : public ScratchFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start-up up to the loop; -1 when the loop runs (see StartGame).
    int Start();
    // Advances the clock by ms, then runs one pass of the loop; false once it ended.
    bool Pass(uint32_t ms = 16);
    // Passes until the scene is `scene` (at most `limit` passes).
    bool PassUntilScene(int32_t scene, int limit = 1000);
    // Start-up and the loading screen, up to the title.
    void StartAtTitle();
    void Send(HostMessageKind kind, int32_t param = 0);

    int exitCode_ = -1;
    bool loopEnded_ = false;
};
