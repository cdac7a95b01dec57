#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "voice.h"

namespace {

constexpr double kWindowSeconds = 0.05;
constexpr double kLowCutoff = 40.0;
constexpr double kSilence = -120.0;  // dBFS reported for no signal at all

// Every cue must be heard over the stage music, so its loudest 50 ms through
// its slot stands at least level with the music's RMS. More than 10 dB over
// it a cue blares, and summed with the music it clips the 8-bit output.
constexpr double kCueLowest = 0.0, kCueHighest = 10.0;
// Below 40 Hz lie thumps and rumble that no small speaker plays but that eat
// the 8-bit headroom: kicks and note onsets leave some -35 dBFS there, a
// lopsided pulse thumped at -18.
constexpr double kLowFloor = -30.0;

double Decibels(double amplitude) { return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : kSilence; }

// One second-order section of a Butterworth low-pass.
struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    Biquad(double cutoffHz, double q)
    {
        double w = 2.0 * std::numbers::pi * cutoffHz / kSampleRate;
        double alpha = std::sin(w) / (2.0 * q);
        double a0 = 1.0 + alpha;
        b0 = (1.0 - std::cos(w)) / 2.0 / a0;
        b1 = (1.0 - std::cos(w)) / a0;
        b2 = b0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double Run(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

double LowBandPeak(const std::vector<double>& samples, double cutoffHz, bool looped)
{
    // Eighth order, so a kick drum's fundamental just above the cutoff hardly
    // counts: four sections with the Butterworth Qs.
    Biquad sections[] = {{cutoffHz, 0.5098}, {cutoffHz, 0.6013}, {cutoffHz, 0.9000}, {cutoffHz, 2.5629}};
    // A loop is heard over and over: warm the filter with one pass first. A
    // single sound is followed by silence, where a thump may still ring.
    size_t warm = looped ? samples.size() : 0;
    size_t after = looped ? 0 : static_cast<size_t>(0.2 * kSampleRate);
    double peak = 0.0;
    for (size_t i = 0; i < warm + samples.size() + after; ++i) {
        size_t at = i % samples.size();
        double x = i < warm + samples.size() ? samples[at] : 0.0;
        double y = x;
        for (Biquad& section : sections)
            y = section.Run(y);
        if (i >= warm)
            peak = std::max(peak, std::abs(y));
    }
    return Decibels(peak);
}

Loudness MeasureLoudness(const std::vector<uint8_t>& samples, bool looped)
{
    Loudness level;
    if (samples.empty()) {
        level.peak = level.rms = level.loudest = level.low = kSilence;
        return level;
    }
    std::vector<double> x(samples.size());
    double peak = 0.0, energy = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        x[i] = (samples[i] - 128.0) / 128.0;
        peak = std::max(peak, std::abs(x[i]));
        energy += x[i] * x[i];
    }
    level.peak = Decibels(peak);
    level.rms = Decibels(std::sqrt(energy / static_cast<double>(x.size())));
    size_t window = std::min(x.size(), static_cast<size_t>(kWindowSeconds * kSampleRate));
    double sum = 0.0, loudest = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= window)
            sum -= x[i - window] * x[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, sum);
    }
    level.loudest = Decibels(std::sqrt(loudest / static_cast<double>(window)));
    level.low = LowBandPeak(x, kLowCutoff, looped);
    return level;
}

double InGameLevel(const Song& song, const Loudness& level)
{
    return (song.music ? level.rms : level.loudest) + song.slot / 100.0;
}

std::vector<std::string> CheckMix(const Song& song, const Loudness& level, double stageMusic)
{
    std::vector<std::string> problems;
    char text[120];
    if (level.low > kLowFloor) {
        std::snprintf(text, sizeof text, "%.1f dBFS below 40 Hz, over the floor of %.0f", level.low, kLowFloor);
        problems.push_back(text);
    }
    double over = InGameLevel(song, level) - stageMusic;
    if (!song.music && (over < kCueLowest || over > kCueHighest)) {
        std::snprintf(text, sizeof text, "heard %+.1f dB against the stage music, outside %+.0f..%+.0f", over,
                      kCueLowest, kCueHighest);
        problems.push_back(text);
    }
    return problems;
}
