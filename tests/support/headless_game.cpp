#include "support/headless_game.h"

#include "gfx/display.h"
#include "state/game_state.h"
#include "shell/host.h"

void HeadlessGame::SetUp()
{
    ScratchFolder::SetUp();
    HeadlessReset();
    exitCode_ = -1;
    loopEnded_ = false;
}

void HeadlessGame::TearDown()
{
    if (HeadlessWindowOpen())
        DestroyHostWindow();
    ReleaseDisplay();
    HeadlessReset();
    ScratchFolder::TearDown();
}

int HeadlessGame::Start()
{
    return StartGame();
}

bool HeadlessGame::Pass(uint32_t ms)
{
    if (loopEnded_)
        return false;
    HeadlessAdvanceTick(ms);
    loopEnded_ = RunLoopPass(&exitCode_) == 0;
    return !loopEnded_;
}

bool HeadlessGame::PassUntilScene(int32_t scene, int limit)
{
    for (int i = 0; i < limit && game.scene != scene; ++i) {
        if (!Pass())
            return false;
    }
    return game.scene == scene;
}

void HeadlessGame::StartAtTitle()
{
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassUntilScene(Title));
}

void HeadlessGame::Send(HostMessageKind kind, int32_t param)
{
    PostHostMessage(HostMessage{kind, param});
}
