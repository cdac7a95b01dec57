#pragma once
// What the game keeps between runs, and which entries the current run made.
#include <cstdint>

#include "state/scene.h"

constexpr int kPlaces = 10;  // entries of every ranking

struct RankEntry {
    int32_t timeMs = 5999999;  // shown as 99m59s99 when empty
    int32_t year = 0;          // local time of the entry
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    char name[8] = "NoEntry";  // at most 7 characters
    bool operator==(const RankEntry&) const = default;
};

struct RecordBook {
    // Saved in "talus130.dat".
    RankEntry stageRanking[kStageCount][kPlaces];  // place 0 is the best time
    RankEntry totalRanking[kPlaces];
    // Saved in "talus130.sys".
    double volumeSetting = 64;     // slider value 0..128, always whole
    int32_t showBrokenBlocks = 1;  // 1: broken blocks burst into pieces
    int32_t allCleared = 0;        // 1 once the ending was seen; unlocks free mode
    char playerName[8] = "";       // stamped on this run's entries
    // Run state, not saved: the place each entry of this run took, 10 = none.
    int32_t stagePlacement[kStageCount] = {};
    int32_t totalPlacement = 0;
    // Set once the files were read in this process; saving needs it.
    int32_t loaded = 0;
    bool operator==(const RecordBook&) const = default;
};
