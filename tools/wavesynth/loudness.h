// How loud a sound is heard in the game: levels of 8-bit samples in dB of full scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score.h"

struct Loudness {
    double peak = 0.0;     // the largest sample
    double rms = 0.0;      // the whole sound
    double loudest = 0.0;  // RMS of its loudest 50 ms: what a short cue is heard at
    double low = 0.0;      // peak of what lies below 40 Hz: thumps and rumble
};

// Loudness of unsigned 8-bit samples centred on 128. A looped sound is measured
// as it plays, its end running on into its start.
Loudness MeasureLoudness(const std::vector<uint8_t>& samples, bool looped);

// Peak in dBFS of `samples` after a steep low-pass at `cutoffHz`.
double LowBandPeak(const std::vector<double>& samples, double cutoffHz, bool looped);

// Where the game plays it, in dBFS: a cue's loudest 50 ms, a piece of music's
// RMS, each through its slot volume.
double InGameLevel(const Song& song, const Loudness& level);

// Problems with how a sound sits in the game's mix, given the stage music's
// in-game level; empty when fine.
std::vector<std::string> CheckMix(const Song& song, const Loudness& level, double stageMusic);
