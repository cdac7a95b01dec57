/*
 * Runs one frame of the current scene, chosen by game.scene. Each handler first advances its timed
 * phases with the frame's elapsed milliseconds, then draws its screen and the panels over it.
 * Every timed wait shares game.phaseTimer through PhaseTimeUp, which gathers dt and goes back to
 * zero when it fires. While a play panel is open, play time, item timers and most timed phases
 * stand still. The stage-clear blink and the ending scroller keep running regardless.
 */
#include "shell/scenes.h"

#include "gfx/text.h"
#include "menus/ending.h"
#include "menus/panel.h"
#include "menus/panel_table.h"
#include "menus/title.h"
#include "playfield/playfield.h"
#include "records/name_entry.h"
#include "records/ranking_screen.h"
#include "shell/init_game.h"
#include "stageflow/play_screen.h"
#include "stageflow/stage_screens.h"
#include "state/game_state.h"

namespace {

// Adds dt to the phase timer; true (and the timer reset) once it passes limit.
bool PhaseTimeUp(int32_t dt, int32_t limit)
{
    game.phaseTimer += dt;
    // The test is <=, so a wait fires on the first frame that passes the limit. With a 700 ms
    // limit and 16 ms frames, 688 ms is not enough and 704 ms fires.
    if (game.phaseTimer <= limit)
        return false;
    game.phaseTimer = 0;
    return true;
}

void CountDown(int32_t& timer, int32_t dt)
{
    // Only positive timers count down, so a timer can end below zero and then stays there until it
    // is set again. For example, 10 ms left minus a 16 ms frame leaves -6.
    if (timer > 0)
        timer -= dt;
}

void PlayScene(int32_t dt)
{
    if (NoPlayPanelOpen()) {
        CountDown(game.stage.bigBallTimer, dt);
        CountDown(game.stage.smallBallTimer, dt);
        CountDown(game.stage.reverseTimer, dt);
        CountDown(game.stage.infiniteTimer, dt);
        // host.cpp's StageClear click turns stageIndex 50 into Ending or wraps it to 0 before a
        // stage starts, so here it indexes within the 50 entries.
        game.run.stageTimes[game.run.stageIndex] += dt;
        game.run.totalTime += dt;
        StepPlayfield();
        StepPlayfield();
        UpdateItemsAndPieces();
        // Clearing is checked first: if the last block breaks in the frame the last ball goes, the
        // stage counts as cleared. Losing needs no ball in play, no launches left and free
        // launches off.
        if (game.stage.blocksLeft == 0)
            game.scene = StageClear;
        else if (game.stage.ballCount == 0 && game.stage.ballsLeft == 0 && game.stage.infiniteBalls == 0)
            game.scene = GameOver;
    }
    DrawPlayScreen();
    // This runs with game.scene as it now stands, which may have turned to StageClear or GameOver
    // in this very frame.
    RunPanels(game.scene);
}

void StageIntroScene(int32_t dt)
{
    if (NoPlayPanelOpen()) {
        // Only phases 2 and 6 are timed here, for more than 700 ms and more than 300 ms. A panel
        // held open keeps the timer where it is.
        if (game.phase == 2 && PhaseTimeUp(dt, 700))
            game.phase = 3;
        else if (game.phase == 6 && PhaseTimeUp(dt, 300))
            game.phase = 7;
    }
    DrawPlayScreen();
    StageIntroScreen();
    RunPanels(game.scene);
}

// The blink flips subPhase between 0 and 1 each time more than 50 ms have gathered, in any phase.
void StageClearScene(int32_t dt)
{
    // The prompt blinks even under a panel.
    if (PhaseTimeUp(dt, 50))
        game.subPhase = game.subPhase == 1 ? 0 : 1;
    DrawPlayScreen();
    StageClearScreen();
    RunPanels(game.scene);
}

void GameOverScene(int32_t dt)
{
    if (NoPlayPanelOpen() && game.phase == 2 && PhaseTimeUp(dt, 1000))
        game.phase = 3;
    DrawPlayScreen();
    GameOverScreen();
    RunPanels(game.scene);
}

void EndingScene(int32_t dt)
{
    // Phase 3 holds for more than 3000 ms, then phase 4 for more than 700 ms. After that it goes
    // back to phase 1 with the next of 14 credits, wrapping from 13 to 0.
    if (game.phase == 3 && PhaseTimeUp(dt, 3000)) {
        game.phase = 4;
    } else if (game.phase == 4 && PhaseTimeUp(dt, 700)) {
        game.phase = 1;
        game.ending.creditIndex = game.ending.creditIndex == 13 ? 0 : game.ending.creditIndex + 1;
    }
    game.ending.scrollTimer += dt;
    if (game.ending.scrollTimer > 50) {
        game.ending.scrollTimer = 0;
        if (++game.ending.scrollPixel > 15) {
            game.ending.scrollPixel = 0;
            if (++game.ending.scrollLine > 67)
                game.ending.scrollLine = 0;
        }
    }
    EndingScreen();
}

void LoadingScene(int32_t dt)
{
    // The message is drawn in phase 0 before InitGame runs in the next frame, so it is already on
    // screen while loading.
    if (game.phase == 0) {
        game.phase = 1;  // the first frame only shows the message
    } else if (game.phase == 1) {
        InitGame();
        // InitGame has just set phaseTimer to 0, so the wait of more than a second before Title
        // counts from the next frame.
        game.phase = 2;
    } else if (game.phase == 2 && PhaseTimeUp(dt, 1000)) {
        game.scene = Title;
        game.phase = 0;
    }
    DrawCentredText(224, "Now Loading...", 0);
}

void TitleScene()
{
    TitleScreen();
    RunPanels(Title);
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
    default: break;  // an unknown scene shows the cleared screen
    }
}
