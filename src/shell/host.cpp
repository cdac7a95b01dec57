#include "shell/host.h"

#include "gfx/display.h"
#include "menus/panel.h"
#include "playfield/playfield.h"
#include "records/records.h"
#include "shell/frame.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"

namespace {

constexpr int kEscape = 27;

void ShutDown()
{
    // Refuses to write when the records were never loaded, so a quit before
    // InitGame leaves the player's files as they are.
    SaveRecords();
    SonaraSetMasterVolume(game.sound.startMasterVolume);
    ReleaseDisplay();
    SonaraShutdown();
    ShowHostCursor(1);
    PostQuitMessage(0);
}

void OpenPausePanel()
{
    SonaraStopRewind(SoundStageMusic);
    SonaraStopRewind(SoundInfiniteMusic);
    RestartSound(SoundOpen);
    if (game.run.playMode == TimeTrial) {
        game.menus.panels[Pause].state = Open;
    } else {
        game.menus.panels[StageSelect].state = Open;
        game.menus.previewStage = game.run.stageIndex;
    }
    GetCursorPosition(&game.input.savedCursor.x, &game.input.savedCursor.y);
}

void KeyDown(int32_t key)
{
    if (key == kEscape) {
        DestroyHostWindow();
    } else if (game.scene & kStageScenes) {
        OpenPausePanel();
    } else if (game.scene == Ending) {
        SonaraStopRewind(SoundEnding);
        game.phase = 0;
        game.subPhase = 0;
        game.records.allCleared = 1;
        game.scene = Ranking;
    }
}

void LeftButtonDown()
{
    game.input.pressUnseen = 1;
    game.input.releaseLate = 0;
    if (NoPlayPanelOpen() && game.phase != 0) {
        if (game.scene == StageClear) {
            game.phase = 0;
            game.run.stageIndex += 1;
            if (game.run.stageIndex == kStageCount && game.run.playMode == TimeTrial) {
                game.scene = Ending;
            } else {
                if (game.run.stageIndex == kStageCount)
                    game.run.stageIndex = 0;
                game.scene = StageIntro;
                StartStage();
            }
        } else if (game.scene == GameOver) {
            game.phase = 0;
            game.scene = StageIntro;
            StartStage();
        }
    }
    game.input.leftButtonDown = 1;
}

// The screens read the button as held or not once per frame. A quick click (a
// touchpad's tap) can press and release between two frames; its release then
// waits until one frame has seen the button held, so no click is lost.
void LeftButtonUp()
{
    if (game.input.pressUnseen)
        game.input.releaseLate = 1;
    else
        game.input.leftButtonDown = 0;
}

void FrameSawTheButton()
{
    game.input.pressUnseen = 0;
    if (game.input.releaseLate) {
        game.input.releaseLate = 0;
        game.input.leftButtonDown = 0;
    }
}

}  // namespace

void WindowProc(const HostMessage& message)
{
    switch (message.kind) {
    case HostMessageKind::Destroy: ShutDown(); break;
    case HostMessageKind::Close: DestroyHostWindow(); break;
    case HostMessageKind::ActivateApp:
        if (message.param != 0 && display.device != nullptr)
            RestoreSurfaces();
        break;
    case HostMessageKind::KeyDown: KeyDown(message.param); break;
    case HostMessageKind::LeftButtonDown: LeftButtonDown(); break;
    case HostMessageKind::LeftButtonUp: LeftButtonUp(); break;
    case HostMessageKind::RightButtonDown: LaunchBall(); break;
    case HostMessageKind::Quit: break;
    }
}

namespace {

int StartUp()
{
    if (!CreateHostWindow("TALUS", WindowProc))
        return 1;
    SonaraInit(22050, 8, 1, 32);  // without sound the game runs silently
    if (!CreateDisplay(640, 480, 640, 272)) {
        ShowMessageBox("Can't create DirectDraw Object", "error");
        DestroyHostWindow();
        return 0;
    }
    ShowHostCursor(0);
    LoadSpriteSheet("BITMAP", 640, 272);
    StartFrameTimer();
    return -1;
}

// 0 once the quit message has come.
int DispatchMessages()
{
    HostMessage message;
    while (PeekHostMessage(&message)) {
        if (message.kind == HostMessageKind::Quit)
            return 0;
        DispatchHostMessage(message);
    }
    return 1;
}

}  // namespace

// Start-up is a pass of its own, the first, so it sees one tick as every pass does.
int StartGame()
{
    BeginHostPass();
    const int started = StartUp();
    EndHostPass(started == -1);
    return started;
}

int RunLoopPass(int* exitCode)
{
    BeginHostPass();
    int running = DispatchMessages();
    if (running) {
        running = RunFrame();
        FrameSawTheButton();
    }
    EndHostPass(running);
    if (!running)
        *exitCode = 0;
    return running;
}

int GameMain()
{
    const int started = StartGame();
    if (started >= 0)
        return started;
    int exitCode = 0;
    while (RunLoopPass(&exitCode)) {}
    return exitCode;
}
