#pragma once
// The one global record of the game. Plain data: a test resets it with
// `game = GameState{}`. Each group says who owns its fields and when they are reset.
#include <cstdint>

#include "state/geometry.h"
#include "state/panel_record.h"
#include "state/particle.h"
#include "state/playfield_records.h"
#include "state/record_book.h"
#include "state/scene.h"

constexpr int kFrameRingSize = 2000;

// Frame timing (shell): set up by StartFrameTimer, updated by every frame.
struct FrameClock {
    uint32_t lastTick = 0;                    // tick count of the previous frame
    int32_t frameTimes[kFrameRingSize] = {};  // ring of frame durations, ms
    int32_t frameTimePos = 0;                 // where the next duration goes
    double fps = 0;                           // measured frames per second
    double simFps = 0;                        // what speeds divide by; never below 30 once running
};

// The mouse as the host sees it between frames (host; menus consume clicks).
struct InputState {
    int32_t leftButtonDown = 0;  // 1 while the left button is held
    int32_t pressUnseen = 0;     // 1 from a press until a frame has run
    int32_t releaseLate = 0;     // 1 when the release came before that frame
    CursorPoint savedCursor;     // where a pause panel was opened
};

// One play-through: set when a mode is chosen and when the name entry starts the run.
struct RunState {
    int32_t playMode = NoPlayMode;
    int32_t stageIndex = 0;                // 0..49; 50 after the last stage in time trial
    int32_t stageTimes[kStageCount] = {};  // play time of each stage of this run, ms
    int32_t totalTime = 0;                 // play time of the run, ms
};

// The stage in play (playfield): StartStage resets every field.
struct StageState {
    int32_t blocksLeft = 0;     // counted blocks still standing
    int32_t ballCount = 0;      // balls in play, 0..500
    int32_t ballsLeft = 0;      // launches left
    int32_t infiniteBalls = 0;  // 1 while launching costs nothing
    int32_t bigBallTimer = 0;   // remaining item effects, ms
    int32_t smallBallTimer = 0;
    int32_t reverseTimer = 0;
    int32_t infiniteTimer = 0;
    int32_t paddleX = 256;        // paddle centre, the clamped cursor x
    double paddleY = 440;         // 440 at rest, 472 pulled down
    double paddleVy = 0;          // +2 lowering, -2 rising
    double paddleSwing = 0;       // smoothed sideways movement, degrees of bounce
    int32_t paddleHalfWidth = 6;  // units of 8 px, 3..30
    int32_t ballSize = 8;         // radius new balls take: 4, 8 or 16
    double gravity = 0.017;
    Ball balls[kBallCapacity];
    Block blocks[kCellCount];
    Item items[kCellCount];
    int32_t itemCount = 0;
    int32_t shatterList[kCellCount] = {};  // cells Shattering or Spawning, in breaking order
    int32_t shatterCount = 0;
};

// The animated words (particle screens): each screen sets them up on entry.
struct ParticleView {
    Particle particles[kParticleCapacity];
    int32_t particleCount = 0;
    int32_t particleOrder[kParticleCapacity] = {};  // drawing order, farthest first
    SurfaceRect particleRects[3] = {};              // sprite per particle look
    double viewDistance = 0;
    double spinSpeed = 0;   // degrees per frame at 200 / simFps
    double swingAngle = 0;  // accumulated turn, degrees
    double slideX = 0;      // caption or credit x
    double slideSpeed = 0;
};

// The panels (menus): ResetPanel at start-up; the rest set when a panel opens.
struct MenuState {
    Panel panels[kPanelCount];
    int32_t previewStage = 0;           // stage shown by the stage select and the ranking
    const char* messageText = nullptr;  // what the message panel says
};

// The name entry and the ranking screen (records): set when they are entered.
struct RecordScreenState {
    int32_t nameLength = 0;   // characters of playerName
    int32_t rankingView = 1;  // 0 total times, 1 stage times
};

// The ending's credits and scroller: scrollTimer is never reset after start-up.
struct EndingState {
    int32_t creditIndex = 0;  // 0..13
    int32_t scrollPixel = 0;  // 0..15
    int32_t scrollLine = 0;   // 0..67
    int32_t scrollTimer = 0;
};

// The sound library's master volume as found at start-up, restored at exit.
struct SoundState {
    int32_t startMasterVolume = 0;
};

struct GameState {
    // The scene machine: Loading at start-up; phase 0 at every scene change.
    int32_t scene = Loading;
    int32_t phase = 0;
    int32_t phaseTimer = 0;  // ms toward the next timed phase change
    int32_t subPhase = 0;    // intro slide state; stage-clear blink 0/1

    FrameClock frame;
    InputState input;
    RunState run;
    StageState stage;
    ParticleView view;
    MenuState menus;
    RecordBook records;
    RecordScreenState recordScreens;
    EndingState ending;
    SoundState sound;

    // Built once by InitGame.
    uint32_t randomSeed = 0;                                            // the one generator
    SurfaceRect fragmentRects[kBlockTypeCount * kPiecesPerBlock] = {};  // pieces of broken blocks
};

extern GameState game;
