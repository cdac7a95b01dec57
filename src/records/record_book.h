#pragma once
// What the game keeps between runs, and which entries the current run made.
#include <cstdint>

struct RankEntry {
    int32_t timeMs = 5999999;   // shown as 99m59s99 when empty
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    char name[8] = "NoEntry";
};

struct RecordBook {
    // Saved in "talus130.dat".
    RankEntry stageRanking[50][10];  // place 0 is the best time
    RankEntry totalRanking[10];
    // Saved in "talus130.sys".
    double volumeSetting = 64;       // slider value 0..128, always whole
    int32_t showBrokenBlocks = 1;
    int32_t allCleared = 0;          // unlocks free mode
    char playerName[8] = "";
    // Run state, not saved: the place each entry of this run took, 10 = none.
    int32_t stagePlacement[50] = {};
    int32_t totalPlacement = 0;
    // Set once the files were read in this process; saving needs it.
    int32_t loaded = 0;
};
