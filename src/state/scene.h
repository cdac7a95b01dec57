#pragma once
// The scene word, the play modes and the counts every part of the game shares.
#include <cstdint>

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
// scene & kStageScenes is not 0 while a stage is on screen.
constexpr int32_t kStageScenes = Play | StageIntro | StageClear | GameOver;

enum PlayMode : int32_t {
    NoPlayMode = 0,
    TimeTrial = 1,
    FreeMode = 2,
};

constexpr int kStageCount = 50;
