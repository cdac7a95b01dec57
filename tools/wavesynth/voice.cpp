/*
 * Renders one NoteEvent into a buffer of doubles at kSampleRate, long enough for its release or
 * one-shot decay to fade. Each chord pitch gets its own voice with fresh oscillator phases, filter
 * and DC blocker, and the voices are summed into the buffer; an arpeggio instead uses one voice
 * that steps through the pitches. Per sample, the pitch is the written note plus PitchOffset, the
 * oscillators are summed, then driven, filtered and shaped by Envelope and tremolo. Noise is
 * seeded from the note's seed, so the same event always renders the same samples.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kTailFactor = 7.0;  // exp(-7): the release has faded below one step

// Smooths the jump of a saw or pulse edge so the upper harmonics do not fold back.
double PolyBlep(double t, double dt)
{
    // t is the phase in cycles and dt the phase step per sample; only the samples just before and
    // just after the wrap are corrected.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct OscillatorState {
    double phase = 0.0;
    double held = 0.0;  // last noise value
    uint32_t random = 1;
};

// Xorshift step, mapped onto [-1, 1); a state of 0 would stay 0, which RenderNote avoids.
double NextRandom(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
}

double Oscillate(const Oscillator& osc, OscillatorState& s, double frequency, double pitchScale)
{
    // Capping the step at 0.45 of a cycle keeps the two PolyBlep windows from meeting.
    double dt = std::min(frequency / kSampleRate, 0.45);
    double t = s.phase;
    double value = 0.0;
    switch (osc.wave) {
    case Wave::Sine: value = std::sin(kTwoPi * t); break;
    case Wave::Triangle: value = 1.0 - 4.0 * std::abs(t - 0.5); break;
    case Wave::Saw: value = 2.0 * t - 1.0 - PolyBlep(t, dt); break;
    case Wave::Square: {
        // A pulse of width w averages 2w - 1: take that away, or every note
        // of a narrow pulse starts with a thump.
        double w = osc.width;
        // For w = 0.25 the raw pulse averages -0.5, so 0.5 is added. The falling edge sits at t =
        // w, so the phase is shifted by 1 - w to put that edge at PolyBlep's wrap.
        value = (t < w ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(std::fmod(t + 1.0 - w, 1.0), dt) - (2.0 * w - 1.0);
        break;
    }
    case Wave::Noise:
        // Noise uses its phase as a hold counter and returns before the dt step: with a rate, a
        // new value comes noiseRate × pitchScale times a second, at most once per sample.
        if (osc.noiseRate <= 0.0) {
            s.held = NextRandom(s.random);
        } else {
            s.phase += std::min(osc.noiseRate * pitchScale / kSampleRate, 1.0);
            if (s.phase >= 1.0) {
                s.phase -= 1.0;
                s.held = NextRandom(s.random);
            }
        }
        return s.held;
    }
    s.phase += dt;
    if (s.phase >= 1.0)
        s.phase -= 1.0;
    return value;
}

// Zero-delay state-variable filter: stable while its cutoff moves.
struct Filter {
    double ic1 = 0.0, ic2 = 0.0;

    double Run(FilterMode mode, double cutoff, double resonance, double in)
    {
        // Clamping the cutoff under 0.45 of the sample rate keeps tan finite; the 0.97 resonance
        // cap keeps k at least 0.06, so some damping always remains.
        double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, kSampleRate * 0.45) / kSampleRate);
        double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.97);
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = in - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (mode) {
        case FilterMode::LowPass: return v2;
        case FilterMode::HighPass: return in - k * v1 - v2;
        case FilterMode::BandPass: return v1;
        case FilterMode::None: break;
        }
        return in;
    }
};

// Attack rises linearly, then the level falls toward sustain with time constant decay / 5; decay
// 0.2 and sustain 0.5 give about 0.503 at 0.2 s after the attack. One-shots fall to zero and
// ignore the gate; others release from the level they had at the gate.
double Envelope(const Instrument& ins, double t, double gate)
{
    auto held = [&](double u) {
        if (u < ins.attack)
            return u / ins.attack;
        double sustain = ins.oneShot ? 0.0 : ins.sustain;
        double d = std::max(ins.decay, 1e-4);
        return sustain + (1.0 - sustain) * std::exp(-5.0 * (u - ins.attack) / d);
    };
    if (ins.oneShot || t < gate)
        return held(t);
    return held(gate) * std::exp(-5.0 * (t - gate) / std::max(ins.release, 1e-3));
}

// Semitones away from the written note at time t.
double PitchOffset(const Instrument& ins, const NoteEvent& note, double t)
{
    // Glide falls linearly from glideFrom and sweep on a squared curve from sweep, both to 0 over
    // their times; vibrato starts after its delay and fades in over 0.15 s.
    double offset = ins.slide * t;
    if (ins.glide > 0.0 && t < ins.glide)
        offset += note.glideFrom * (1.0 - t / ins.glide);
    if (ins.sweepTime > 0.0 && t < ins.sweepTime) {
        double left = 1.0 - t / ins.sweepTime;
        offset += ins.sweep * left * left;
    }
    if (ins.vibratoDepth > 0.0 && t > ins.vibratoDelay) {
        double fadeIn = std::min((t - ins.vibratoDelay) / 0.15, 1.0);
        offset += fadeIn * ins.vibratoDepth * std::sin(kTwoPi * ins.vibratoRate * (t - ins.vibratoDelay));
    }
    return offset;
}

double NoteSeconds(const Instrument& ins, double gate)
{
    // The tail is 1.4 × decay or release: release 0.05 with a 0.5 s gate gives 0.57 s, 12569
    // samples.
    if (ins.oneShot)
        return ins.attack + ins.decay * kTailFactor / 5.0;
    return gate + ins.release * kTailFactor / 5.0;
}

}  // namespace

std::vector<double> RenderNote(const NoteEvent& note)
{
    const Instrument& ins = *note.instrument;
    size_t count = static_cast<size_t>(std::ceil(NoteSeconds(ins, note.gateSeconds) * kSampleRate));
    std::vector<double> out(count, 0.0);
    // An arpeggio needs two or more pitches; a one-note event renders as a plain voice.
    bool arpeggio = ins.arpeggio > 0.0 && note.midi.size() > 1;
    size_t voices = arpeggio ? 1 : note.midi.size();
    // Chord voices share the level by power: three notes play at 1/√3 ≈ 0.577 each.
    double voiceLevel = 1.0 / std::sqrt(static_cast<double>(voices));
    for (size_t v = 0; v < voices; ++v) {
        std::vector<OscillatorState> states(ins.oscillators.size());
        for (size_t o = 0; o < states.size(); ++o) {
            // Each oscillator and voice gets its own stream; the unsigned arithmetic wraps.
            states[o].random = note.seed * 2654435761u + static_cast<uint32_t>(o * 97 + v * 7919 + 1);
            if (states[o].random == 0)
                states[o].random = 1;
        }
        Filter filter;
        DcBlocker centre;
        for (size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            // With arpeggio 0.05 and three notes, t = 0.12 gives index 2, the third pitch.
            size_t which = arpeggio ? static_cast<size_t>(t / ins.arpeggio) % note.midi.size() : v;
            double semis = note.midi[which] + PitchOffset(ins, note, t);
            double frequency = 440.0 * std::exp2((semis - 69.0) / 12.0);
            double pitchScale = frequency / 261.625565;
            double sum = 0.0;
            for (size_t o = 0; o < states.size(); ++o) {
                const Oscillator& osc = ins.oscillators[o];
                double f = frequency * osc.ratio * std::exp2(osc.detune / 1200.0);
                sum += osc.level * Oscillate(osc, states[o], f, pitchScale);
            }
            // Saturating a wave with even harmonics shifts its centre: a thump
            // under the note once the envelope shapes it, unless taken away.
            if (ins.drive > 0.0)
                sum = centre.Run(std::tanh(sum * (1.0 + ins.drive)) / std::tanh(1.0 + ins.drive));
            if (ins.filter != FilterMode::None) {
                double cutoff = ins.cutoff;
                if (ins.cutoffPeak > 0.0 && ins.cutoffTime > 0.0) {
                    // The exponent falls from 1 toward 0, moving the cutoff geometrically from the
                    // peak: 1000 Hz with peak 8000 starts at 8000 and is about 1039 Hz after
                    // cutoffTime.
                    cutoff *= std::pow(ins.cutoffPeak / ins.cutoff, std::exp(-4.0 * t / ins.cutoffTime));
                }
                sum = filter.Run(ins.filter, cutoff, ins.resonance, sum);
            }
            double amp = Envelope(ins, t, note.gateSeconds);
            if (ins.tremoloDepth > 0.0) {
                // Tremolo starts at full level and dips to 1 − depth.
                amp *= 1.0 - ins.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * ins.tremoloRate * t));
            }
            out[i] += sum * amp * voiceLevel * note.velocity * ins.volume;
        }
    }
    return out;
}
