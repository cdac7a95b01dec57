// Text sources of the sounds: instruments, patterns and the order they play in.
#pragma once

#include <map>
#include <string>
#include <vector>

enum class Wave { Sine, Triangle, Saw, Square, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

struct Oscillator {
    Wave wave = Wave::Sine;
    double ratio = 1.0;   // frequency multiple of the note
    double detune = 0.0;  // cents
    double level = 1.0;
    double width = 0.5;      // pulse width of Square
    double noiseRate = 0.0;  // sample-and-hold rate at C4 for Noise, 0 = white
};

struct Instrument {
    std::string name;
    std::vector<Oscillator> oscillators;
    double attack = 0.002, decay = 0.2, sustain = 1.0, release = 0.05;
    bool oneShot = false;    // ignores the note length: drums
    double baseNote = 60.0;  // pitch when played through a key
    double sweep = 0.0;      // semitones the pitch starts away from the note
    double sweepTime = 0.0;
    double slide = 0.0;  // semitones per second over the whole note
    double glide = 0.0;  // seconds to slide in from the previous tied note
    double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    double arpeggio = 0.0;  // seconds per chord note; 0 = chords sound together
    FilterMode filter = FilterMode::None;
    double cutoff = 8000.0, resonance = 0.0;
    double cutoffPeak = 0.0, cutoffTime = 0.0;  // cutoff starts at the peak
    double drive = 0.0;                         // soft saturation before the filter
    double volume = 1.0;
};

// One step of a track: hold the sounding notes, silence them, or strike new ones.
struct Strike {
    std::string instrument;
    double midi = 60.0;
};

struct Step {
    enum Kind { Hold, Rest, Play } kind = Hold;
    std::vector<Strike> strikes;
    double velocity = 1.0;
};

struct Track {
    std::string name;
    std::string instrument;            // for note tokens
    std::map<char, std::string> keys;  // drum letters -> instrument
    double volume = 1.0;
    double echo = 0.0;        // send to the echo line
    double reverb = 0.0;      // send to the room
    std::vector<Step> steps;  // the whole part
};

struct Song {
    std::string name;
    double tempo = 120.0;  // beats per minute
    int stepsPerBeat = 4;
    double swing = 0.0;  // fraction of a step that odd steps lag
    bool loop = false;
    double tail = 0.5;   // seconds after the last step (not looped)
    double gain = 0.8;   // peak level, fraction of full scale
    double level = 0.0;  // when below 0: RMS in dBFS instead of a peak gain
    double limit = 0.0;  // soft-knee strength on the whole mix, 0 = none
    double echoSteps = 3.0, echoFeedback = 0.0, echoLevel = 0.0, echoDamp = 0.4;
    double roomFeedback = 0.0, roomLevel = 0.0;
    double slot = 0.0;   // the game's volume for it, hundredths of a dB
    bool music = false;  // a piece of music rather than a cue (every loop is one)
    bool stage = false;  // music heard during play, which every cue must rise over
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;
};

// Reads one song file on top of the shared instruments. On failure returns
// false and describes the first problem in `error` as "file:line: message".
bool ParseSong(const std::string& text, const std::string& fileName, Song& song, std::string& error);

// Semitone number (C4 = 60) of a token such as "c4", "F#3", "bb2";
// returns false when the token is not a note.
bool ParseNote(const std::string& token, double& midi);
