#include "shell/scenes.h"

#include "gfx/text.h"
#include "menus/panel.h"
#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/scene_work.h"

namespace {

// Adds dt to the phase timer; true (and the timer reset) once it passes limit.
bool PhaseTimeUp(int32_t dt, int32_t limit)
{
    game.phaseTimer += dt;
    if (game.phaseTimer <= limit)
        return false;
    game.phaseTimer = 0;
    return true;
}

void RunPlayPanels()
{
    if (game.panels[Pause].state != Closed)
        PausePanel();
    if (game.panels[StageSelect].state != Closed)
        StageSelectPanel();
}

void CountDown(int32_t& timer, int32_t dt)
{
    if (timer > 0)
        timer -= dt;
}

void PlayScene(int32_t dt)
{
    if (NoPlayPanelOpen()) {
        CountDown(game.bigBallTimer, dt);
        CountDown(game.smallBallTimer, dt);
        CountDown(game.reverseTimer, dt);
        CountDown(game.infiniteTimer, dt);
        game.stageTimes[game.stageIndex] += dt;
        game.totalTime += dt;
        StepPlayfield();
        StepPlayfield();
        UpdateItemsAndPieces();
        if (game.blocksLeft == 0)
            game.scene = StageClear;
        else if (game.ballCount == 0 && game.ballsLeft == 0 && game.infiniteBalls == 0)
            game.scene = GameOver;
    }
    DrawPlayScreen();
    RunPlayPanels();
}

void StageIntroScene(int32_t dt)
{
    if (NoPlayPanelOpen()) {
        if (game.phase == 2 && PhaseTimeUp(dt, 700))
            game.phase = 3;
        else if (game.phase == 6 && PhaseTimeUp(dt, 300))
            game.phase = 7;
    }
    DrawPlayScreen();
    StageIntroScreen();
    RunPlayPanels();
}

void StageClearScene(int32_t dt)
{
    // The prompt blinks even under a panel.
    if (PhaseTimeUp(dt, 50))
        game.subPhase = game.subPhase == 1 ? 0 : 1;
    DrawPlayScreen();
    StageClearScreen();
    RunPlayPanels();
}

void GameOverScene(int32_t dt)
{
    if (NoPlayPanelOpen() && game.phase == 2 && PhaseTimeUp(dt, 1000))
        game.phase = 3;
    DrawPlayScreen();
    GameOverScreen();
    RunPlayPanels();
}

void EndingScene(int32_t dt)
{
    if (game.phase == 3 && PhaseTimeUp(dt, 3000)) {
        game.phase = 4;
    } else if (game.phase == 4 && PhaseTimeUp(dt, 700)) {
        game.phase = 1;
        game.creditIndex = game.creditIndex == 13 ? 0 : game.creditIndex + 1;
    }
    game.scrollTimer += dt;
    if (game.scrollTimer > 50) {
        game.scrollTimer = 0;
        if (++game.scrollPixel > 15) {
            game.scrollPixel = 0;
            if (++game.scrollLine > 67)
                game.scrollLine = 0;
        }
    }
    EndingScreen();
}

void LoadingScene(int32_t dt)
{
    if (game.phase == 0) {
        game.phase = 1;   // the first frame only shows the message
    } else if (game.phase == 1) {
        InitGame();
        game.phase = 2;
    } else if (game.phase == 2 && PhaseTimeUp(dt, 1000)) {
        game.scene = Title;
        game.phase = 0;
    }
    static const char kMessage[] = "Now Loading...";
    DrawText((640 - TextWidth(kMessage)) / 2, 224, kMessage, 0);
}

void LockedModeMessage()
{
    MessagePanel("You Must Clear All Stages First !!");
}

// In drawing order: a panel opened from another is drawn over it.
struct TitlePanel {
    PanelId id;
    void (*handler)();
};
constexpr TitlePanel kTitlePanels[] = {
    {Options, OptionsPanel},          {Volume, VolumePanel},         {ResetData, ResetDataPanel},
    {BrokenBlocks, BrokenBlocksPanel}, {ModeSelect, ModeSelectPanel}, {Message, LockedModeMessage},
};

void TitleScene()
{
    TitleScreen();
    for (const TitlePanel& panel : kTitlePanels) {
        if (game.panels[panel.id].state != Closed)
            panel.handler();
    }
}

}  // namespace

void RunSceneWork(int32_t dt)
{
    switch (game.scene) {
    case Play: PlayScene(dt); break;
    case StageIntro: StageIntroScene(dt); break;
    case StageClear: StageClearScene(dt); break;
    case GameOver: GameOverScene(dt); break;
    case Ending: EndingScene(dt); break;
    case Loading: LoadingScene(dt); break;
    case Title: TitleScene(); break;
    case NameEntry: NameEntryScreen(); break;
    case Ranking: RankingScreen(); break;
    default: break;   // an unknown scene shows the cleared screen
    }
}
