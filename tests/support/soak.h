#pragma once
// A long game of random but plausible input on the headless backend, recorded
// in a journal: the hand mostly makes small moves and sometimes jumps, clicks
// are held a few frames, the paddle is pulled down for long stretches in stages
// and balls are launched in bursts, keys come rarely and never Esc.
#include <cstdint>
#include <string>

struct SoakOptions {
    uint32_t gameMinutes = 2;
    uint32_t seed = 1;
    std::string journal;  // where the run is recorded
};

struct SoakReport {
    uint64_t passes = 0;
    uint64_t gameMs = 0;
    // Bit masks, so the counting itself takes no memory as the soak goes on.
    uint32_t scenes = 0;  // scene words seen
    uint64_t stages = 0;  // bit i: stage i + 1 played
    uint32_t panels = 0;  // bit id: that panel seen open
    int stageStarts = 0, stageClears = 0, gameOvers = 0, rankingVisits = 0;
    int clicks = 0, launches = 0, keys = 0, focusLosses = 0;
    double slowestPassMs = 0;
    uint64_t slowestPass = 0;
    long long heapAtMinute = -1, heapAtEnd = -1;  // live heap bytes
    long long residentAtMinute = -1, residentAtEnd = -1;
    std::string failure;  // the first fault found, empty for none
};

// Plays from start-up in the working folder (with free mode unlocked) for the
// game time asked, then quits with Esc and reads the saved records back.
SoakReport RunSoak(const SoakOptions& options);
std::string DescribeSoak(const SoakReport& report);
