#pragma once
// The one global record of the game. Plain data: a test resets it with
// `game = GameState{}`. Groups say who owns the fields and when they are reset.
#include <cstdint>

#include "menus/panel.h"
#include "platform/display_device.h"
#include "records/record_book.h"

enum Scene : int32_t {
    Play = 1,
    StageIntro = 2,
    StageClear = 4,
    GameOver = 8,
    Ending = 16,
    Loading = 32,
    Title = 64,
    NameEntry = 128,
    Ranking = 256,
};
constexpr int32_t kStageScenes = 15;   // scene & 15: a stage is on screen
constexpr int kStageCount = 50;
constexpr int kFrameRingSize = 2000;

struct CursorPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct GameState {
    // Scene machine; set at start-up, phase 0 at every scene change.
    int32_t scene = Loading;
    int32_t phase = 0;
    int32_t phaseTimer = 0;        // ms toward the next timed phase change
    int32_t subPhase = 0;          // intro slide state; stage-clear blink 0/1

    // Frame timing; set by StartFrameTimer.
    uint32_t lastTick = 0;                 // tick count of the previous frame
    int32_t frameTimes[kFrameRingSize] = {};  // ring of frame durations, ms
    int32_t frameTimePos = 0;              // where the next duration goes
    double fps = 0;                        // measured frames per second
    double simFps = 0;                     // what speeds divide by; never below 30 once running

    // The run and the stage; per-stage fields are reset at each stage start.
    int32_t stageIndex = 0;                // 0..49 (50 after the last stage in time trial)
    int32_t stageTimes[kStageCount] = {};  // play time of each stage of this run, ms
    int32_t totalTime = 0;                 // play time of the run, ms
    int32_t playMode = 0;                  // 1 time trial, 2 free mode
    int32_t blocksLeft = 0;                // breakable blocks still standing
    int32_t ballCount = 0;                 // balls in play, 0..500
    int32_t ballsLeft = 0;                 // launches left
    int32_t infiniteBalls = 0;             // 1 while launching costs nothing
    int32_t bigBallTimer = 0;              // remaining item effects, ms
    int32_t smallBallTimer = 0;
    int32_t reverseTimer = 0;
    int32_t infiniteTimer = 0;

    // Input and panels.
    int32_t leftButtonDown = 0;            // 1 while the left button is held
    CursorPoint savedCursor;               // where a pause panel was opened
    int32_t previewStage = 0;              // stage shown by the stage select
    Panel panels[kPanelCount];

    // Sound: the master volume found at start-up, restored at exit.
    int32_t startMasterVolume = 0;

    // Ending scroller; scrollTimer is never reset after start-up.
    int32_t creditIndex = 0;               // 0..13
    int32_t scrollPixel = 0;               // 0..15
    int32_t scrollLine = 0;                // 0..67
    int32_t scrollTimer = 0;

    // The program's one random generator, seeded in InitGame.
    uint32_t randomSeed = 0;

    // Sheet squares the pieces of broken blocks are drawn from; built in InitGame.
    SurfaceRect fragmentRects[18 * 32] = {};

    // Rankings, settings and the run's placements.
    RecordBook records;
};

extern GameState game;
