#include "mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "voice.h"

namespace {

struct Timing {
    double samplesPerStep = 0.0;
    double swing = 0.0;
    long period = 0;  // samples of one pass through the song

    long StepStart(size_t step) const
    {
        double lag = (step % 2 == 1) ? swing * samplesPerStep : 0.0;
        return std::lround(static_cast<double>(step) * samplesPerStep + lag);
    }
};

// The dry mix and the sends to the two effects, sample by sample.
struct Buses {
    std::vector<double> dry, echo, room;
};

// Where the note struck at `step` stops being held: the next strike or rest.
size_t GateEnd(const Track& track, size_t step)
{
    size_t end = step + 1;
    while (end < track.steps.size() && track.steps[end].kind == Step::Hold)
        end++;
    return end;
}

void AddTrack(const Song& song, const Track& track, size_t trackIndex, const Timing& timing, int passes, Buses& buses)
{
    double tied = -1.0;  // pitch of a single note held up to this step, if any
    for (size_t step = 0; step < track.steps.size(); ++step) {
        const Step& s = track.steps[step];
        if (s.kind == Step::Rest)
            tied = -1.0;
        if (s.kind != Step::Play)
            continue;
        long start = timing.StepStart(step);
        long stop = timing.StepStart(GateEnd(track, step));
        // Strikes of one instrument on one step sound as a chord.
        std::vector<NoteEvent> events;
        for (size_t k = 0; k < s.strikes.size(); ++k) {
            const Instrument* ins = &song.instruments.at(s.strikes[k].instrument);
            auto same =
                std::find_if(events.begin(), events.end(), [&](const NoteEvent& e) { return e.instrument == ins; });
            if (same != events.end()) {
                same->midi.push_back(s.strikes[k].midi);
                continue;
            }
            NoteEvent e;
            e.instrument = ins;
            e.midi = {s.strikes[k].midi};
            e.gateSeconds = static_cast<double>(stop - start) / kSampleRate;
            e.velocity = s.velocity;
            if (s.strikes.size() == 1 && tied >= 0.0)
                e.glideFrom = tied - e.midi[0];
            // The seed depends on the place in the song only, so every pass is alike.
            e.seed = static_cast<uint32_t>(trackIndex * 1000003u + step * 131u + k + 1u);
            events.push_back(e);
        }
        tied = s.strikes.size() == 1 ? s.strikes[0].midi : -1.0;
        for (const NoteEvent& e : events) {
            std::vector<double> sound = RenderNote(e);
            for (int pass = 0; pass < passes; ++pass) {
                size_t at = static_cast<size_t>(start + pass * timing.period);
                for (size_t i = 0; i < sound.size() && at + i < buses.dry.size(); ++i) {
                    buses.dry[at + i] += sound[i] * track.volume;
                    buses.echo[at + i] += sound[i] * track.echo;
                    buses.room[at + i] += sound[i] * track.reverb;
                }
            }
        }
    }
}

// A darkening feedback delay, added onto the dry mix.
void AddEcho(const Song& song, const Timing& timing, const std::vector<double>& send, std::vector<double>& mix)
{
    if (song.echoLevel <= 0.0)
        return;
    size_t delay = static_cast<size_t>(std::max(1L, std::lround(song.echoSteps * timing.samplesPerStep)));
    std::vector<double> line(send.size(), 0.0);
    double damped = 0.0;
    for (size_t i = 0; i < send.size(); ++i) {
        double back = i >= delay ? line[i - delay] : 0.0;
        damped += (1.0 - song.echoDamp) * (back - damped);
        line[i] = send[i] + song.echoFeedback * damped;
        mix[i] += song.echoLevel * damped;
    }
}

// A small room: parallel damped combs smeared by two all-passes.
void AddRoom(const Song& song, const std::vector<double>& send, std::vector<double>& mix)
{
    if (song.roomLevel <= 0.0)
        return;
    static const size_t combDelays[] = {557, 593, 641, 677};
    static const size_t allPassDelays[] = {277, 109};
    std::vector<double> wet(send.size(), 0.0);
    for (size_t delay : combDelays) {
        std::vector<double> line(delay, 0.0);
        double damped = 0.0;
        for (size_t i = 0; i < send.size(); ++i) {
            double& slot = line[i % delay];
            damped += 0.35 * (slot - damped);
            wet[i] += slot;
            slot = send[i] + song.roomFeedback * damped;
        }
    }
    for (size_t delay : allPassDelays) {
        std::vector<double> line(delay, 0.0);
        for (size_t i = 0; i < wet.size(); ++i) {
            double& slot = line[i % delay];
            double v = wet[i] + 0.5 * slot;
            wet[i] = slot - 0.5 * v;
            slot = v;
        }
    }
    for (size_t i = 0; i < mix.size(); ++i)
        mix[i] += song.roomLevel * 0.25 * wet[i];
}

void RemoveDc(std::vector<double>& mix)
{
    DcBlocker centre;
    for (double& x : mix)
        x = centre.Run(x);
}

// The song's length in steps, or 0 with the reason when it cannot be played.
size_t CountSteps(const Song& song, std::string& error)
{
    size_t steps = 0;
    for (const Track& t : song.tracks)
        steps = std::max(steps, t.steps.size());
    if (steps == 0 || song.tempo <= 0.0) {
        error = song.name + ": no notes or no tempo";
        return 0;
    }
    if (song.echoFeedback >= 1.0 || song.roomFeedback >= 1.0) {
        error = song.name + ": echo or reverb feedback of 1 or more never dies away";
        return 0;
    }
    for (const Track& t : song.tracks) {
        if (song.loop && t.steps.size() != steps) {
            error = song.name + ": track " + t.name + " has " + std::to_string(t.steps.size()) + " steps, the song "
                    + std::to_string(steps);
            return 0;
        }
    }
    return steps;
}

// A short fade so the last sample rests at the centre.
void FadeOut(std::vector<double>& mix)
{
    size_t fade = std::min<size_t>(mix.size(), static_cast<size_t>(0.04 * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(fade);
        mix[mix.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    }
}

// Scales the mix to full scale and rounds it through the song's soft knee,
// which lifts the quiet parts above the 8-bit grain and rounds off the few
// drum peaks instead of letting them set the level.
bool Shape(const Song& song, std::vector<double>& mix, std::string& error)
{
    double peak = 0.0;
    for (double x : mix)
        peak = std::max(peak, std::abs(x));
    if (peak <= 0.0) {
        error = song.name + ": silent";
        return false;
    }
    double knee = song.limit > 0.0 ? std::tanh(song.limit) : 1.0;
    for (double& x : mix)
        x = song.limit > 0.0 ? std::tanh(song.limit * x / peak) / knee : x / peak;
    return true;
}

std::vector<uint8_t> Quantize(const Song& song, const std::vector<double>& mix)
{
    double gain = song.gain;
    if (song.level < 0.0) {
        double energy = 0.0;
        for (double x : mix)
            energy += x * x;
        gain = std::pow(10.0, song.level / 20.0) * 128.0 / 127.0 / std::sqrt(energy / static_cast<double>(mix.size()));
    }
    std::vector<uint8_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<uint8_t>(std::clamp(128L + std::lround(mix[i] * gain * 127.0), 1L, 254L));
    return samples;
}

}  // namespace

bool RenderSong(const Song& song, std::vector<uint8_t>& samples, std::string& error)
{
    size_t steps = CountSteps(song, error);
    if (steps == 0)
        return false;
    Timing timing;
    timing.samplesPerStep = kSampleRate * 60.0 / (song.tempo * song.stepsPerBeat);
    timing.swing = song.swing;
    timing.period = timing.StepStart(steps);
    // A loop is played twice and the second pass kept, so the tails of its end
    // already ring over its start.
    int passes = song.loop ? 2 : 1;
    size_t length = song.loop ? 2 * static_cast<size_t>(timing.period)
                              : static_cast<size_t>(timing.period + std::lround(song.tail * kSampleRate));
    Buses buses{std::vector<double>(length, 0.0), std::vector<double>(length, 0.0), std::vector<double>(length, 0.0)};
    for (size_t i = 0; i < song.tracks.size(); ++i) {
        AddTrack(song, song.tracks[i], i, timing, passes, buses);
    }
    std::vector<double>& mix = buses.dry;
    AddEcho(song, timing, buses.echo, mix);
    AddRoom(song, buses.room, mix);
    // The knee goes before the centring: bending a lopsided wave shifts its middle.
    if (!Shape(song, mix, error))
        return false;
    RemoveDc(mix);
    if (song.loop) {
        mix.erase(mix.begin(), mix.begin() + timing.period);
    } else {
        FadeOut(mix);
    }
    samples = Quantize(song, mix);
    return true;
}
