// One struck note of an instrument, rendered on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "score.h"

constexpr double kSampleRate = 22050.0;

struct NoteEvent {
    const Instrument* instrument = nullptr;
    std::vector<double> midi;  // several pitches: a chord, or an arpeggio's notes
    double gateSeconds = 0.0;  // how long the note is held
    double velocity = 1.0;
    double glideFrom = 0.0;  // semitones from the previous tied note to this one
    uint32_t seed = 1;       // noise seed, so every render is identical
};

// Takes away a wave's slow drift of centre: a first-order high-pass near 18 Hz.
struct DcBlocker {
    double lastIn = 0.0, lastOut = 0.0;

    double Run(double x)
    {
        lastOut = x - lastIn + 0.995 * lastOut;
        lastIn = x;
        return lastOut;
    }
};

// The note from its strike to the end of its release, unscaled by any track.
std::vector<double> RenderNote(const NoteEvent& note);
