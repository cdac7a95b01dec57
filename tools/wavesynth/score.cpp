/*
 * Parses the text of a song file line by line into a Song: "instrument" and "pattern" blocks
 * closed by "end", "track" lines, "order" lines and single song settings. Instruments and tracks
 * go into the caller's Song, so several files can be read into one song in turn, while patterns
 * live only in the Parser of one call. An "order" line expands its patterns into Steps at once, so
 * a pattern must be defined before the order that names it, and a track's instrument is looked up
 * at that moment rather than when the track is declared. Every failure goes through Parser::Fail,
 * which stops the parse at the first problem.
 */
#include "score.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// State of one ParseSong call; line is the 1-based number of the line being read and is used only
// in messages.
struct Parser {
    const std::string& fileName;
    Song& song;
    std::string& error;
    int line = 0;
    std::map<std::string, std::vector<std::string>> patterns;

    bool Fail(const std::string& message)
    {
        error = fileName + ":" + std::to_string(line) + ": " + message;
        return false;
    }
};

// Splits a line on whitespace. A word starting with '#' ends the line and a lone "|" is dropped,
// so bar lines can be written for the eye: "c4 . | e4 ." gives four words.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        if (w[0] == '#')
            break;  // a comment; "g#4" is a note
        if (w != "|")
            words.push_back(w);
    }
    return words;
}

bool ToNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    // The whole text must be consumed: "0.5" passes, while "0.5s", "fast" and the empty string
    // fail.
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

bool ParseWave(const std::string& name, Wave& wave)
{
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                      {"triangle", Wave::Triangle},
                                                      {"saw", Wave::Saw},
                                                      {"square", Wave::Square},
                                                      {"noise", Wave::Noise}};
    auto it = waves.find(name);
    if (it == waves.end())
        return false;
    wave = it->second;
    return true;
}

bool ParseFilter(const std::string& name, FilterMode& mode)
{
    static const std::map<std::string, FilterMode> modes = {
        {"lowpass", FilterMode::LowPass}, {"highpass", FilterMode::HighPass}, {"bandpass", FilterMode::BandPass}};
    auto it = modes.find(name);
    if (it == modes.end())
        return false;
    mode = it->second;
    return true;
}

// "osc saw ratio=2 detune=7 level=0.5 width=0.25 rate=3000"
bool ParseOscillator(Parser& p, const std::vector<std::string>& w, Oscillator& osc)
{
    // w[0] is "osc"; w[1] must name a wave, and every later word is a key=value pair.
    if (w.size() < 2 || !ParseWave(w[1], osc.wave))
        return p.Fail("unknown wave");
    static const std::map<std::string, double Oscillator::*> fields = {{"ratio", &Oscillator::ratio},
                                                                       {"detune", &Oscillator::detune},
                                                                       {"level", &Oscillator::level},
                                                                       {"width", &Oscillator::width},
                                                                       {"rate", &Oscillator::noiseRate}};
    // Each pair writes through a member pointer, so a key repeated on the line keeps its last
    // value; a word without '=' or with an unknown key fails the whole line.
    for (size_t i = 2; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        auto it = fields.find(w[i].substr(0, eq));
        double value = 0;
        if (eq == std::string::npos || it == fields.end() || !ToNumber(w[i].substr(eq + 1), value)) {
            return p.Fail("bad oscillator setting '" + w[i] + "'");
        }
        osc.*(it->second) = value;
    }
    return true;
}

bool ParseInstrumentLine(Parser& p, const std::vector<std::string>& w, Instrument& ins)
{
    // Settings made of plain numbers, in the order they are written.
    static const std::map<std::string, std::vector<double Instrument::*>> numeric = {
        {"env", {&Instrument::attack, &Instrument::decay, &Instrument::sustain, &Instrument::release}},
        {"sweep", {&Instrument::sweep, &Instrument::sweepTime}},
        {"slide", {&Instrument::slide}},
        {"glide", {&Instrument::glide}},
        {"vibrato", {&Instrument::vibratoRate, &Instrument::vibratoDepth, &Instrument::vibratoDelay}},
        {"tremolo", {&Instrument::tremoloRate, &Instrument::tremoloDepth}},
        {"arpeggio", {&Instrument::arpeggio}},
        {"filterenv", {&Instrument::cutoffPeak, &Instrument::cutoffTime}},
        {"drive", {&Instrument::drive}},
        {"volume", {&Instrument::volume}}};
    const std::string& key = w[0];
    if (key == "osc") {
        Oscillator osc;
        if (!ParseOscillator(p, w, osc))
            return false;
        ins.oscillators.push_back(osc);
        return true;
    }
    // "oneshot" takes no value and cannot be switched off again inside the block.
    if (key == "oneshot") {
        ins.oneShot = true;
        return true;
    }
    if (key == "base") {
        if (w.size() != 2 || !ParseNote(w[1], ins.baseNote))
            return p.Fail("bad base note");
        return true;
    }
    if (key == "filter") {
        // Resonance is optional and keeps its previous value when left out: "filter lowpass 1200"
        // sets only the mode and cutoff.
        if (w.size() < 3 || !ParseFilter(w[1], ins.filter) || !ToNumber(w[2], ins.cutoff)
            || (w.size() > 3 && !ToNumber(w[3], ins.resonance))) {
            return p.Fail("filter needs: lowpass|highpass|bandpass CUTOFF [RESONANCE]");
        }
        return true;
    }
    // A numeric setting may give fewer values than it has fields; the rest keep what they held, so
    // "env 0.01" changes only the attack and a bare "env" changes nothing.
    auto it = numeric.find(key);
    if (it == numeric.end())
        return p.Fail("unknown instrument setting '" + key + "'");
    if (w.size() - 1 > it->second.size())
        return p.Fail("too many values for " + key);
    for (size_t i = 1; i < w.size(); ++i) {
        if (!ToNumber(w[i], ins.*(it->second[i - 1])))
            return p.Fail("bad number " + w[i]);
    }
    return true;
}

// Gets every line outside a block that is not a block start, track or order, so any unknown word
// is reported from here.
bool ParseSongSetting(Parser& p, const std::vector<std::string>& w)
{
    static const std::map<std::string, std::vector<double Song::*>> numeric = {
        {"tempo", {&Song::tempo}},
        {"swing", {&Song::swing}},
        {"tail", {&Song::tail}},
        {"slot", {&Song::slot}},
        {"gain", {&Song::gain}},
        {"level", {&Song::level}},
        {"limit", {&Song::limit}},
        {"echo", {&Song::echoSteps, &Song::echoFeedback, &Song::echoLevel, &Song::echoDamp}},
        {"reverb", {&Song::roomFeedback, &Song::roomLevel}}};
    // Each marks music; a loop plays over and over, stage music during play.
    if (w[0] == "loop" || w[0] == "music" || w[0] == "stage") {
        p.song.music = true;
        // The flags only ever turn on: "stage" followed by "loop" leaves both set, and either
        // makes the song music.
        p.song.loop = p.song.loop || w[0] == "loop";
        p.song.stage = p.song.stage || w[0] == "stage";
        return true;
    }
    if (w[0] == "steps") {
        double steps = 0;
        if (w.size() != 2 || !ToNumber(w[1], steps) || steps < 1)
            return p.Fail("bad steps");
        // Fractions are cut off: "steps 4.5" gives 4; values under 1 were refused before the cast.
        p.song.stepsPerBeat = static_cast<int>(steps);
        return true;
    }
    auto it = numeric.find(w[0]);
    if (it == numeric.end())
        return p.Fail("unknown word '" + w[0] + "'");
    // Unlike instrument settings, a song setting needs at least one value; "echo 3 0.4 0.3" leaves
    // echoDamp as it was.
    if (w.size() < 2 || w.size() - 1 > it->second.size())
        return p.Fail("bad " + w[0]);
    for (size_t i = 1; i < w.size(); ++i) {
        if (!ToNumber(w[i], p.song.*(it->second[i - 1])))
            return p.Fail("bad number " + w[i]);
    }
    return true;
}

// "track NAME INSTRUMENT|- [volume=V] [echo=E] [reverb=R] [k=kick ...]"
bool ParseTrack(Parser& p, const std::vector<std::string>& w)
{
    if (w.size() < 3)
        return p.Fail("track needs a name and an instrument");
    Track track;
    track.name = w[1];
    // The instrument is kept by name only and checked later by ParseOrder, so it may be defined
    // after this line as long as that comes before the track's order.
    if (w[2] != "-")
        track.instrument = w[2];
    for (size_t i = 3; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        if (eq == std::string::npos)
            return p.Fail("bad track option " + w[i]);
        std::string name = w[i].substr(0, eq), value = w[i].substr(eq + 1);
        bool ok = true;
        // Any single-letter option maps a drum key to an instrument: "k=kick" lets the token "k"
        // strike kick. Longer names must be volume, echo or reverb.
        if (name.size() == 1) {
            track.keys[name[0]] = value;
        } else if (name == "volume") {
            ok = ToNumber(value, track.volume);
        } else if (name == "echo") {
            ok = ToNumber(value, track.echo);
        } else if (name == "reverb") {
            ok = ToNumber(value, track.reverb);
        } else {
            ok = false;
        }
        if (!ok)
            return p.Fail("bad track option " + w[i]);
    }
    p.song.tracks.push_back(track);
    return true;
}

bool CheckInstrument(Parser& p, const std::string& name)
{
    if (p.song.instruments.count(name) == 0)
        return p.Fail("unknown instrument '" + name + "'");
    return true;
}

// One token: "." holds, "-" rests, "c4+e4+g4!" or "k+h?" strikes.
bool ParseStep(Parser& p, const Track& track, const std::string& token, int transpose, Step& step)
{
    // "." leaves the Step at its default Hold kind.
    if (token == ".")
        return true;
    if (token == "-") {
        step.kind = Step::Rest;
        return true;
    }
    step.kind = Step::Play;
    std::string body = token;
    // A trailing '!' gives velocity 1.3 and '?' gives 0.5; the mark is then removed, so "c4!"
    // parses as "c4".
    if (body.back() == '!')
        step.velocity = 1.3;
    if (body.back() == '?')
        step.velocity = 0.5;
    if (step.velocity != 1.0)
        body.pop_back();
    std::istringstream parts(body);
    // Each '+'-joined part is one strike. A note uses the track's instrument shifted by transpose;
    // a drum key uses its mapped instrument at that instrument's baseNote and ignores transpose.
    // Notes need two characters and keys are one, so "k" is never read as a note.
    for (std::string part; std::getline(parts, part, '+');) {
        Strike strike;
        if (ParseNote(part, strike.midi)) {
            if (track.instrument.empty())
                return p.Fail("track " + track.name + " plays no notes");
            strike.instrument = track.instrument;
            strike.midi += transpose;
        } else if (part.size() == 1 && track.keys.count(part[0])) {
            strike.instrument = track.keys.at(part[0]);
            if (!CheckInstrument(p, strike.instrument))
                return false;
            strike.midi = p.song.instruments.at(strike.instrument).baseNote;
        } else {
            return p.Fail("bad token '" + token + "' in track " + track.name);
        }
        step.strikes.push_back(strike);
    }
    // Reached without strikes only when the body was empty, as for the token "!".
    if (step.strikes.empty())
        return p.Fail("bad token '" + token + "' in track " + track.name);
    return true;
}

// "order TRACK intro verse*2 verse+5 ..." appends patterns to a track.
bool ParseOrder(Parser& p, const std::vector<std::string>& w)
{
    if (w.size() < 2)
        return p.Fail("order needs a track");
    Track* track = nullptr;
    // With duplicate track names, the last one declared receives the steps.
    for (Track& t : p.song.tracks) {
        if (t.name == w[1])
            track = &t;
    }
    if (track == nullptr)
        return p.Fail("unknown track " + w[1]);
    // A track whose instrument is "-" may use only drum keys; ParseStep refuses its notes.
    if (!track->instrument.empty() && !CheckInstrument(p, track->instrument))
        return false;
    for (size_t i = 2; i < w.size(); ++i) {
        std::string entry = w[i];
        int repeat = 1, transpose = 0;
        // The repeat is read and cut off first, then the transpose: "p+5*2" plays p twice, five
        // semitones up, and "p-3" plays it three down because atoi keeps the sign.
        size_t star = entry.find('*');
        if (star != std::string::npos) {
            repeat = std::atoi(entry.c_str() + star + 1);
            entry.resize(star);
        }
        size_t sign = entry.find_first_of("+-");
        if (sign != std::string::npos) {
            transpose = std::atoi(entry.c_str() + sign);
            entry.resize(sign);
        }
        auto it = p.patterns.find(entry);
        // A repeat of zero or less, as in "p*0", is reported the same way as an unknown pattern.
        if (it == p.patterns.end() || repeat < 1)
            return p.Fail("unknown pattern " + w[i]);
        // Tokens are parsed again for every repeat, so a bad token is reported at this order line,
        // not where the pattern was written.
        for (int r = 0; r < repeat; ++r) {
            for (const std::string& token : it->second) {
                Step step;
                if (!ParseStep(p, *track, token, transpose, step))
                    return false;
                track->steps.push_back(step);
            }
        }
    }
    return true;
}

// "TOKEN*N" writes the token N times, so long holds stay short: "c4 .*15".
void AppendToken(const std::string& token, std::vector<std::string>& pattern)
{
    // The last '*' counts: ".*15" gives fifteen "." tokens. A leading '*', a missing count or a
    // count under 1 keeps the token whole, and ParseStep later judges it.
    size_t star = token.rfind('*');
    int count = star == std::string::npos ? 0 : std::atoi(token.c_str() + star + 1);
    if (star == 0 || count < 1) {
        pattern.push_back(token);
        return;
    }
    pattern.insert(pattern.end(), static_cast<size_t>(count), token.substr(0, star));
}

}  // namespace

bool ParseNote(const std::string& token, double& midi)
{
    // Semitones of each letter above C within an octave, indexed from 'a'.
    static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
    if (token.size() < 2)
        return false;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
    if (letter < 'a' || letter > 'g')
        return false;
    size_t i = 1;
    int semitone = offsets[letter - 'a'];
    // A 'b' after the letter is a flat only when more characters follow, so "b3" reads as B3 while
    // "bb2" is B-flat 2.
    if (token[i] == '#')
        semitone++, i++;
    else if (token[i] == 'b' && i + 1 < token.size())
        semitone--, i++;
    // Exactly one octave digit must end the token, so "c44" and "c#" fail.
    if (i + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[i])))
        return false;
    // Octave 4 starts at 12 × 5 = 60: "f#3" gives 12 × 4 + 5 + 1 = 54 and "bb2" gives 12 × 3 + 11
    // − 1 = 46.
    midi = 12.0 * (token[i] - '0' + 1) + semitone;
    return true;
}

bool ParseSong(const std::string& text, const std::string& fileName, Song& song, std::string& error)
{
    Parser p{fileName, song, error, 0, {}};
    std::istringstream in(text);
    // Both pointers stay valid while other entries are inserted, since std::map never moves its
    // nodes.
    Instrument* instrument = nullptr;             // inside "instrument ... end"
    std::vector<std::string>* pattern = nullptr;  // inside "pattern ... end"
    for (std::string raw; std::getline(in, raw);) {
        p.line++;
        std::vector<std::string> w = Words(raw);
        if (w.empty())
            continue;
        // "end" closes whichever block is open, whatever else is on the line.
        if (w[0] == "end") {
            if (!instrument && !pattern)
                return p.Fail("end without a block");
            instrument = nullptr;
            pattern = nullptr;
        } else if (pattern) {
            // Inside a pattern every word is a token, kept as text until an order line uses it.
            for (const std::string& token : w)
                AppendToken(token, *pattern);
        } else if (instrument) {
            if (!ParseInstrumentLine(p, w, *instrument))
                return false;
        } else if (w[0] == "instrument" && w.size() == 2) {
            // Defining an instrument again resets it to defaults before its new lines are read.
            instrument = &song.instruments[w[1]];
            *instrument = Instrument{};
            instrument->name = w[1];
        } else if (w[0] == "pattern" && w.size() == 2) {
            // Redefining a pattern clears its old tokens, but orders already read keep the steps
            // they expanded.
            pattern = &p.patterns[w[1]];
            pattern->clear();
        } else if (w[0] == "track") {
            if (!ParseTrack(p, w))
                return false;
        } else if (w[0] == "order") {
            if (!ParseOrder(p, w))
                return false;
        } else if (!ParseSongSetting(p, w)) {
            return false;
        }
    }
    // A text ending inside a block fails, reported with the number of its last line.
    if (instrument || pattern)
        return p.Fail("missing end");
    return true;
}
