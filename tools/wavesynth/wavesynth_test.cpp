/*
 * Unit tests of the wavesynth tool: WAV checks, loudness measurement, mix rules for cues and
 * music, note rendering, note and song parsing, and song rendering. Helpers build a 441 Hz test
 * tone, join check reports into one string, estimate pitch from zero crossings and parse songs on
 * top of a shared "beep" instrument. Most tests run a table of cases through one body and name the
 * failing case in the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "loudness.h"
#include "mixer.h"
#include "score.h"
#include "voice.h"
#include "wavfile.h"

namespace {

// 441 Hz fits 50 samples exactly, so one second of it loops without a seam.
std::vector<uint8_t> Tone(size_t count, double amplitude)
{
    // Amplitude is in 8-bit steps around the centre 128, so 90 spans 38 to 218.
    std::vector<uint8_t> s(count);
    for (size_t i = 0; i < count; ++i) {
        s[i] = static_cast<uint8_t>(std::lround(128.0 + amplitude * std::sin(2.0 * std::numbers::pi * i / 50.0)));
    }
    return s;
}

std::string Problems(const std::vector<uint8_t>& file, bool looped)
{
    std::string all;
    for (const std::string& p : CheckWav(file, looped))
        all += p + ";";
    return all;
}

TEST(CheckWav, FlagsEveryFault)
{
    struct Case {
        const char* name;
        bool looped;
        void (*spoil)(std::vector<uint8_t>& file);  // changes a good file
        const char* expected;                       // part of the report, "" = fine
    };
    // Each spoil alters a file EncodeWav made from one second of Tone, at offsets of a 44-byte
    // RIFF header where byte 22 holds the channel count, 34 the bits per sample, 36 the data chunk
    // id, and 4 and 40 the RIFF and data sizes.
    const Case cases[] = {
        {"good loop", true, [](std::vector<uint8_t>&) {}, ""},
        {"clipped", true, [](std::vector<uint8_t>& f) { f[1000] = 255; }, "too loud"},
        {"offset", true,
         [](std::vector<uint8_t>& f) {
             for (size_t i = 44; i < f.size(); ++i)
                 f[i] += 6;
         },
         "DC offset"},
        {"silent", true, [](std::vector<uint8_t>& f) { std::fill(f.begin() + 44, f.end(), 128); }, "silent"},
        {"seam", true,
         [](std::vector<uint8_t>& f) {
             // Dropping 12 samples leaves 22038, not a whole number of 50-sample cycles, so the
             // end no longer runs into the start; both sizes are lowered by 12 to match.
             f.resize(f.size() - 12);
             f[4] -= 12;
             f[40] -= 12;
         },
         "loop seam"},
        {"stereo", true, [](std::vector<uint8_t>& f) { f[22] = 2; }, "format"},
        {"16-bit", true, [](std::vector<uint8_t>& f) { f[34] = 16; }, "format"},
        {"fact chunk", true, [](std::vector<uint8_t>& f) { f[36] = 'f'; }, "data chunk"},
        {"short data", true, [](std::vector<uint8_t>& f) { f.pop_back(); }, "size"},
        {"effect not at rest", false, [](std::vector<uint8_t>&) {}, "at rest"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = EncodeWav(Tone(22050, 90.0));
        // The one non-looped case ends on 200, 72 above the centre.
        if (!c.looped)
            file.back() = 200;
        c.spoil(file);
        std::string found = Problems(file, c.looped);
        if (*c.expected == '\0') {
            EXPECT_EQ(found, "") << c.name;
        } else {
            EXPECT_NE(found.find(c.expected), std::string::npos) << c.name << ": " << found;
        }
    }
}

TEST(MeasureLoudness, ReadsLevelsAndThumps)
{
    // A sine at 90 of 128: peak -3.1 dBFS, RMS 3 dB under it, nothing low.
    Loudness tone = MeasureLoudness(Tone(22050, 90.0), true);
    // 90/128 gives 20·log10(0.703) ≈ -3.06 dBFS; a sine's RMS is its peak over √2, 3.01 dB lower,
    // and for a steady tone the loudest reading equals the RMS.
    EXPECT_NEAR(tone.peak, -3.06, 0.1);
    EXPECT_NEAR(tone.rms, -6.07, 0.1);
    EXPECT_NEAR(tone.loudest, -6.07, 0.1);
    EXPECT_LT(tone.low, -50.0);

    // A short burst of it, lifted off the centre while it sounds: a thump.
    std::vector<uint8_t> burst(11025, 128);
    std::vector<uint8_t> loud = Tone(1323, 60.0);
    for (size_t i = 0; i < loud.size(); ++i)
        burst[2000 + i] = static_cast<uint8_t>(loud[i] + 30);
    Loudness thump = MeasureLoudness(burst, false);
    // The burst is 1323 samples with mean square 30² + 60²/2 = 2700; spread over 11025 samples
    // that is 324, an RMS of 18, about -17.0 dBFS, while its loudest stretch reads √2700 ≈ 52,
    // about -7.8 dBFS.
    EXPECT_NEAR(thump.rms, 20.0 * std::log10(std::sqrt((30.0 * 30.0 + 60.0 * 60.0 / 2.0) * 1323 / 11025) / 128.0), 0.2);
    EXPECT_NEAR(thump.loudest, 20.0 * std::log10(std::sqrt(30.0 * 30.0 + 60.0 * 60.0 / 2.0) / 128.0), 0.2);
    EXPECT_GT(thump.low, -25.0);
}

TEST(CheckMix, HoldsCuesOverTheStageMusicAndFilesFreeOfRumble)
{
    Song cue, music;
    // A slot of -1200 is -12 dB, so each cue's loudest reading is taken 12 dB lower against -17:
    // -3 gives -15, +2 dB; -6 gives -18, -1 dB; +6 gives -6, +11 dB.
    cue.slot = -1200;
    music.music = true;
    struct Case {
        const Song* song;
        double loudest, rms, low;
        const char* expected;  // part of the report, "" = fine
    };
    // The stage music stands at -17 dBFS.
    const Case cases[] = {
        {&cue, -3.0, -9.0, -50.0, ""},                        // 2 dB over it through the slot
        {&cue, -6.0, -9.0, -50.0, "-1.0 dB against"},         // under it
        {&cue, 6.0, -9.0, -50.0, "+11.0 dB against"},         // blaring
        {&music, -3.0, -30.0, -50.0, ""},                     // music is not held to it
        {&music, -3.0, -17.0, -25.0, "-25.0 dBFS below 40"},  // but must not rumble
    };
    for (const Case& c : cases) {
        Loudness level;
        level.loudest = c.loudest;
        level.rms = c.rms;
        level.low = c.low;
        std::string found;
        for (const std::string& p : CheckMix(*c.song, level, -17.0))
            found += p + ";";
        if (*c.expected == '\0') {
            EXPECT_EQ(found, "") << c.loudest;
        } else {
            EXPECT_NE(found.find(c.expected), std::string::npos) << found;
        }
    }
}

// Sign changes of a rendered note: twice its average frequency per second.
double CrossingsPerSecond(const std::vector<double>& sound, size_t count)
{
    int crossings = 0;
    for (size_t i = 1; i < count; ++i)
        crossings += (sound[i - 1] < 0.0) != (sound[i] < 0.0);
    // Sign changes over count samples, scaled to one second.
    return crossings * kSampleRate / static_cast<double>(count);
}

TEST(RenderNote, PitchFollowsNoteSweepAndGlide)
{
    Instrument sine;
    sine.oscillators.push_back(Oscillator{});
    sine.attack = 0.001;
    struct Case {
        double midi, sweep, glideFrom, expectedHz;
    };
    const Case cases[] = {
        {69, 0, 0, 440},            // A4
        {81, 0, 0, 880},            // an octave up
        {69, 12, 0, 440 * 1.2885},  // falls from an octave up on a squared curve
        {69, 0, 12, 440 * 1.4427},  // slides in from an octave up in a straight line
    };
    for (const Case& c : cases) {
        Instrument ins = sine;
        ins.sweep = c.sweep;
        // Sweep and glide last the whole 0.5 s measured, so each case averages its bend: 2^(1−x)
        // averages 1/ln 2 ≈ 1.4427 and 2^((1−x)²) about 1.2885.
        ins.sweepTime = 0.5;
        ins.glide = 0.5;
        NoteEvent note;
        note.instrument = &ins;
        note.midi = {c.midi};
        note.gateSeconds = 0.5;
        note.glideFrom = c.glideFrom;
        // 11025 samples is the first half second.
        double hz = CrossingsPerSecond(RenderNote(note), 11025) / 2.0;
        EXPECT_NEAR(hz, c.expectedHz, c.expectedHz * 0.02) << c.midi << " " << c.sweep << " " << c.glideFrom;
    }
}

TEST(RenderNote, PulsesOfAnyWidthStrikeWithoutAThump)
{
    for (double width : {0.1, 0.25, 0.5, 0.8}) {
        Instrument ins;
        // Fields in order: wave, ratio, detune, level, width, noiseRate.
        ins.oscillators.push_back(Oscillator{Wave::Square, 1.0, 0.0, 1.0, width, 0.0});
        ins.decay = 0.1;
        ins.oneShot = true;
        NoteEvent note;
        note.instrument = &ins;
        note.midi = {72};
        // A full-scale note: a thump would reach some -10 dBFS below 40 Hz.
        EXPECT_LT(LowBandPeak(RenderNote(note), 40.0, false), -45.0) << width;
    }
}

TEST(ParseNote, ReadsLettersAccidentalsAndOctaves)
{
    const std::pair<const char*, double> notes[] = {{"c4", 60},  {"A4", 69}, {"f#3", 54},
                                                    {"bb2", 46}, {"b3", 59}, {"eb5", 75}};
    for (auto [text, midi] : notes) {
        double value = 0;
        EXPECT_TRUE(ParseNote(text, value)) << text;
        EXPECT_EQ(value, midi) << text;
    }
    // Rejected: a letter past g, no octave, two octave digits, and plain drum or hold tokens.
    for (const char* text : {"h4", "c", "c#", "c44", "k", "."}) {
        double value = 0;
        EXPECT_FALSE(ParseNote(text, value)) << text;
    }
}

const char* kInstrument = "instrument beep\n osc square width=0.25\n env 0.002 0.1 0.5 0.05\nend\n";

TEST(ParseSong, ReportsTheLineOfAMistake)
{
    const std::pair<const char*, const char*> bad[] = {
        {"track a beep\npattern p\n c4 x9\nend\norder a p\n", ":5: bad token 'x9'"},
        {"track a nothing\npattern p\n c4\nend\norder a p\n", ":5: unknown instrument"},
        {"track a beep\norder a missing\n", ":2: unknown pattern"},
        {"track a beep\npattern p\n !\nend\norder a p\n", ":5: bad token '!'"},
        {"tempo fast\n", ":1: bad number"},
        {"pattern p\n c4\n", "missing end"},
    };
    for (auto [text, expected] : bad) {
        Song song;
        std::string error;
        ASSERT_TRUE(ParseSong(kInstrument, "ins", song, error)) << error;
        EXPECT_FALSE(ParseSong(text, "song", song, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

Song ParsedSong(const std::string& text)
{
    Song song;
    std::string error;
    EXPECT_TRUE(ParseSong(std::string(kInstrument) + text, "song", song, error)) << error;
    return song;
}

TEST(RenderSong, LoopsJoinAndEffectsEndAtRest)
{
    const char* music = "tempo 150\nloop\necho 3 0.4 0.3\nreverb 0.8 1\ntrack a beep echo=0.5 reverb=0.5\n"
                        "pattern p\n c5 . e5 - g5 . . . c6 . - - g4 . . .\nend\norder a p+0*2 p+5\n";
    Song loop = ParsedSong(music);
    std::vector<uint8_t> samples;
    std::string error;
    ASSERT_TRUE(RenderSong(loop, samples, error)) << error;
    // 48 steps at 10 steps per second.
    EXPECT_EQ(samples.size(), 22050u * 48 / 10);
    EXPECT_EQ(Problems(EncodeWav(samples), true), "");

    // A loop made of one bar twice: the tails of the second bar must already
    // ring over the first, so both halves sound the same.
    Song twice = ParsedSong("tempo 150\nloop\necho 3 0.4 0.3\nreverb 0.8 1\n"
                            "track a beep echo=0.5 reverb=0.5\n"
                            "pattern p\n c5 . e5 - g5 . . . c6 . - - g4 . . .\nend\norder a p*2\n");
    ASSERT_TRUE(RenderSong(twice, samples, error)) << error;
    size_t half = samples.size() / 2;
    int largest = 0;
    for (size_t i = 0; i < half; ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i + half]));
    // A difference of 1 allows one 8-bit quantisation step.
    EXPECT_LE(largest, 1);

    // At tempo 600, 40 steps a second, the three notes take 0.075 s before the 0.3 s tail;
    // rendering twice must give the same bytes.
    Song effect = ParsedSong("tempo 600\ntail 0.3\ntrack a beep\npattern p\n c5 e5 g5\nend\norder a p\n");
    ASSERT_TRUE(RenderSong(effect, samples, error)) << error;
    EXPECT_EQ(Problems(EncodeWav(samples), false), "");
    std::vector<uint8_t> again;
    ASSERT_TRUE(RenderSong(effect, again, error));
    EXPECT_EQ(samples, again);
}

TEST(RenderSong, RefusesLoopsWithTracksOfUnequalLength)
{
    // Track a gets 2 steps and track b gets 4.
    Song song = ParsedSong("loop\ntrack a beep\ntrack b beep\npattern p\n c4 .\nend\norder a p\norder b p*2\n");
    std::vector<uint8_t> samples;
    std::string error;
    EXPECT_FALSE(RenderSong(song, samples, error));
    EXPECT_NE(error.find("track a has 2 steps"), std::string::npos) << error;
}

}  // namespace
