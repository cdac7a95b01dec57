// wavesynth: renders the game's sounds from the text sources in sounds/.
//   wavesynth render SOURCES OUTDIR   write every sound as OUTDIR/<name>.wav
//   wavesynth verify SOURCES WAVEDIR  the committed files equal a fresh render
//   wavesynth check SOURCES WAVEDIR   the committed files are fit to play
//   wavesynth mix SOURCES WAVEDIR     how loud each file is heard in the game
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "loudness.h"
#include "mixer.h"
#include "score.h"
#include "wavfile.h"

namespace fs = std::filesystem;

namespace {

// This shared source is parsed before every song, and SongSources leaves it out of the song list.
constexpr const char* kInstruments = "instruments.txt";

std::string ReadText(const fs::path& path)
{
    std::vector<uint8_t> bytes;
    // A missing or unreadable file reaches ParseSong as empty text rather than stopping here.
    if (!ReadFile(path.string(), bytes))
        return "";
    return std::string(bytes.begin(), bytes.end());
}

// Every song source beside the shared instruments, in name order.
std::vector<fs::path> SongSources(const fs::path& dir)
{
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path& p = entry.path();
        if (p.extension() == ".txt" && p.filename() != kInstruments)
            paths.push_back(p);
    }
    // directory_iterator has no set order, so sorting keeps the output and tallies the same from
    // run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool LoadSong(const fs::path& dir, const fs::path& source, Song& song)
{
    std::string error;
    // Resets the song so nothing from an earlier one carries over. The name comes from the file
    // stem, so `x.txt` becomes `x.wav`.
    song = Song{};
    song.name = source.stem().string();
    // The instruments text and then the song's own text are parsed into the same Song. If the
    // first parse fails, the second is skipped.
    if (!ParseSong(ReadText(dir / kInstruments), kInstruments, song, error)
        || !ParseSong(ReadText(source), source.filename().string(), song, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool RenderWav(const fs::path& dir, const fs::path& source, Song& song, std::vector<uint8_t>& wav)
{
    if (!LoadSong(dir, source, song))
        return false;
    std::vector<uint8_t> samples;
    std::string error;
    if (!RenderSong(song, samples, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    wav = EncodeWav(samples);
    return true;
}

// Runs `one` on every song and prints the tally, counting `failed` found before;
// the exit code says if all passed.
template <typename Action>
int ForEachSong(const fs::path& dir, Action one, int failed = 0)
{
    int passed = 0;
    for (const fs::path& source : SongSources(dir)) {
        if (one(source)) {
            passed++;
        } else {
            failed++;
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // Exit 0 needs no failures and at least one pass, so a folder with no song sources fails. The
    // failures passed in count too.
    return failed == 0 && passed > 0 ? 0 : 1;
}

int Render(const fs::path& dir, const fs::path& out)
{
    // Creates the output folder, and any missing parents, before writing.
    fs::create_directories(out);
    return ForEachSong(dir, [&](const fs::path& source) {
        Song song;
        std::vector<uint8_t> wav;
        if (!RenderWav(dir, source, song, wav))
            return false;
        fs::path target = out / (song.name + ".wav");
        // Assumes a 44-byte header and one byte per sample at 22050 Hz. A 44144-byte file prints
        // 2.00 s.
        double seconds = static_cast<double>(wav.size() - 44) / 22050.0;
        std::printf("%-10s %6.2f s%s\n", song.name.c_str(), seconds, song.loop ? "  loop" : "");
        return WriteFile(target.string(), wav);
    });
}

// A sound file whose source was removed or renamed would go stale unnoticed.
int CountOrphans(const fs::path& dir, const fs::path& waves)
{
    // Counts each `.wav` with no matching `.txt` source. A file named `instruments.wav` is never
    // counted, because `instruments.txt` exists.
    int orphans = 0;
    for (const auto& entry : fs::directory_iterator(waves)) {
        const fs::path& p = entry.path();
        if (p.extension() == ".wav" && !fs::exists(dir / (p.stem().string() + ".txt"))) {
            std::printf("%s has no source\n", p.c_str());
            orphans++;
        }
    }
    return orphans;
}

int Verify(const fs::path& dir, const fs::path& waves)
{
    return ForEachSong(
        dir,
        [&](const fs::path& source) {
            Song song;
            std::vector<uint8_t> wav, committed;
            if (!RenderWav(dir, source, song, wav))
                return false;
            fs::path target = waves / (song.name + ".wav");
            // Compares byte for byte; a missing committed file counts as differing.
            if (!ReadFile(target.string(), committed) || committed != wav) {
                std::printf("%s differs from its source: render it again\n", target.c_str());
                return false;
            }
            return true;
        },
        CountOrphans(dir, waves));
}

// A song and its committed file, measured as the game plays it.
struct Sound {
    Song song;
    std::vector<uint8_t> wav;
    Loudness level;
};

bool LoadSound(const fs::path& dir, const fs::path& waves, const fs::path& source, Sound& sound)
{
    if (!LoadSong(dir, source, sound.song))
        return false;
    fs::path target = waves / (sound.song.name + ".wav");
    if (!ReadFile(target.string(), sound.wav)) {
        std::printf("%s: missing\n", target.c_str());
        return false;
    }
    // A file of 44 bytes or fewer is not measured, and its `level` keeps its zero defaults.
    if (sound.wav.size() > 44) {
        // Skips the 44-byte header; the rest are the samples.
        std::vector<uint8_t> samples(sound.wav.begin() + 44, sound.wav.end());
        sound.level = MeasureLoudness(samples, sound.song.loop);
    }
    return true;
}

// The loudest stage music's in-game level, the one every cue must rise over.
bool StageMusicLevel(const fs::path& dir, const fs::path& waves, double& level)
{
    bool found = false;
    for (const fs::path& source : SongSources(dir)) {
        Sound sound;
        // Sounds that fail to load, and songs that are not stage music, are skipped here. The
        // first match sets `level` and later ones can only raise it.
        if (!LoadSound(dir, waves, source, sound) || !sound.song.stage)
            continue;
        double heard = InGameLevel(sound.song, sound.level);
        level = found ? std::max(level, heard) : heard;
        found = true;
    }
    if (!found)
        std::printf("no stage music to measure the cues against\n");
    return found;
}

int Mix(const fs::path& dir, const fs::path& waves)
{
    double stage = 0.0;
    // Without a stage music level there is nothing to compare against, so no table is printed.
    if (!StageMusicLevel(dir, waves, stage))
        return 1;
    std::printf("%-10s %6s %6s %6s %6s %6s %8s %6s\n", "sound", "slot", "peak", "rms", "loud50", "<40Hz", "in game",
                "vs stage");
    for (const fs::path& source : SongSources(dir)) {
        Sound s;
        if (!LoadSound(dir, waves, source, s))
            return 1;
        double heard = InGameLevel(s.song, s.level);
        std::printf("%-10s %6.1f %6.1f %6.1f %6.1f %6.1f %8.1f %+6.1f%s\n", s.song.name.c_str(), s.song.slot / 100.0,
                    s.level.peak, s.level.rms, s.level.loudest, s.level.low, heard, heard - stage,
                    s.song.stage ? "  stage" : (s.song.music ? "  music" : ""));
    }
    std::printf("dB of full scale. in game: a cue's loudest 50 ms RMS (loud50), a piece of music's RMS,\n"
                "each through its slot; vs stage: against the louder stage music's, %.1f.\n",
                stage);
    return 0;
}

int Check(const fs::path& dir, const fs::path& waves)
{
    double stage = 0.0;
    // When no stage music was measured, the run starts with one failure and only file checks are
    // made.
    bool measured = StageMusicLevel(dir, waves, stage);
    return ForEachSong(
        dir,
        [&](const fs::path& source) {
            Sound sound;
            if (!LoadSound(dir, waves, source, sound))
                return false;
            fs::path target = waves / (sound.song.name + ".wav");
            std::vector<std::string> problems = CheckWav(sound.wav, sound.song.loop);
            // The mix is judged only for files that pass CheckWav, and only when a stage level
            // exists.
            if (problems.empty() && measured) {
                for (const std::string& p : CheckMix(sound.song, sound.level, stage))
                    problems.push_back(p);
            }
            for (const std::string& p : problems)
                std::printf("%s: %s\n", target.c_str(), p.c_str());
            return problems.empty();
        },
        measured ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv)
{
    // Usage errors return 2, apart from the 1 that a failed render, verify, check or mix returns.
    if (argc != 4) {
        std::fprintf(stderr, "usage: wavesynth render|verify|check|mix SOURCES WAVEDIR\n");
        return 2;
    }
    std::string command = argv[1];
    fs::path dir = argv[2], waves = argv[3];
    // Only the sources folder is checked here. Render creates the output folder itself.
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "%s: not a folder\n", argv[2]);
        return 2;
    }
    if (command == "render")
        return Render(dir, waves);
    if (command == "verify")
        return Verify(dir, waves);
    if (command == "check")
        return Check(dir, waves);
    if (command == "mix")
        return Mix(dir, waves);
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}
