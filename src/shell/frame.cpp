#include "shell/frame.h"

#include "gfx/display.h"
#include "menus/panel.h"
#include "platform/host.h"
#include "shell/scenes.h"
#include "state/game_state.h"

void StartFrameTimer()
{
    game.frame.lastTick = GetTickCount32();
    for (int32_t& time : game.frame.frameTimes)
        time = 100;
    game.scene = Loading;
    game.phase = 0;
    game.frame.frameTimePos = 0;
}

void UpdateFrameRate(int newest)
{
    // Sum recent frames until they cover 100 ms. A backend that does not pace can
    // fill the ring with 0 ms frames: the walk stops after one lap and never
    // divides by zero, so the rate stays finite.
    int64_t sum = 0;
    int count = 0;
    int index = newest;
    while (sum < 100 && count < kFrameRingSize) {
        sum += game.frame.frameTimes[index];
        ++count;
        index = index == 0 ? kFrameRingSize - 1 : index - 1;
    }
    game.frame.fps = count * 1000.0 / static_cast<double>(sum < 1 ? 1 : sum);
    game.frame.simFps = game.frame.fps > 30 ? game.frame.fps : 30;
}

int RunFrame()
{
    ClearBackBuffer();
    const uint32_t tick = GetTickCount32();
    const int32_t dt = static_cast<int32_t>(tick - game.frame.lastTick);
    game.frame.lastTick = tick;

    const int newest = game.frame.frameTimePos;
    game.frame.frameTimes[newest] = dt;
    game.frame.frameTimePos = newest == kFrameRingSize - 1 ? 0 : newest + 1;
    UpdateFrameRate(newest);

    RunSceneWork(dt);
    // A stage in play steers the paddle with the pointer and keeps it in the
    // window; everywhere else the player may take it elsewhere.
    ConfineHostCursor(game.scene == Play && NoPlayPanelOpen());
    FlipDisplay();
    return 1;
}
