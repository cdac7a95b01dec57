#pragma once
// The journal's text: one run of the game, one line per pass of the message loop.
//
//   TALUS journal 1 game 1.30          format version and game version
//   # ...                              a comment; blank lines are skipped too
//   read <file> <length> [<bytes>]     a file the pass below read, bytes %XX-escaped
//   <pass> <tick> <x> <y> [<entry>...] pass 0 is start-up, then 1, 2, ... in order
//   end                                the game quit after the last pass
//
// <tick> is the tick count the pass saw (every read in a pass gets the same),
// <x> <y> the cursor at the start of the pass. The seed is not stored: InitGame
// seeds from the tick of its pass (pass 2). Entries, in this order:
//   X            the display lost its surfaces before this pass
//   D U R        left button down, left button up, right button down
//   K<code>      key down (Esc is K27)      A1 A0  activated, deactivated
//   C            the window manager's close Q<code> quit
//   T<yyyy>-<mm>-<dd>_<hh>:<mi>:<ss>        the local time the game read
//   M<module>    a run-time module was unavailable (no audio device: Mdsound.dll)
//   N<module>/<function>  a function was missing
//   S<step>=<code>        a sound set-up step failed with that code (hex)
//   O            the audio output did not start
//   W<file>=<hash>        the game wrote a file (FNV-1a 64 of its bytes, hex)
//   F            the flip failed
//   H<hash>      FNV-1a 64 of the frame presented, every 60th pass
// Messages keep the order the pass took them in; so do answers of one kind.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

constexpr int kJournalFormat = 1;
constexpr char kJournalGameVersion[] = "1.30";
constexpr uint32_t kPassesPerFrameHash = 60;

struct SoundAnswer {
    char kind;  // 'M', 'N', 'S' or 'O' as in the text
    std::string module, function;
    int step = 0;  // a SoundStep
    int32_t code = 0;
    bool operator==(const SoundAnswer&) const = default;
};

struct FileBytes {
    std::string name;
    std::string bytes;
    bool operator==(const FileBytes&) const = default;
};

struct FileHash {
    std::string name;
    uint64_t hash = 0;
    bool operator==(const FileHash&) const = default;
};

struct PassRecord {
    uint32_t pass = 0;
    uint32_t tick = 0;
    int x = 0, y = 0;
    bool surfacesLost = false;
    std::vector<HostMessage> messages;
    std::vector<LocalTime> dates;
    std::vector<SoundAnswer> sound;
    std::vector<FileBytes> reads;
    std::vector<FileHash> writes;
    bool flipFailed = false;
    bool hasFrameHash = false;
    uint64_t frameHash = 0;
};

struct JournalText {
    std::vector<PassRecord> passes;
    bool ended = false;  // the run quit cleanly after the last pass
};

std::string FormatJournalHeader(const char* comment);
// The pass's read lines, then its own line; each ends with a newline.
std::string FormatPass(const PassRecord& record);
// 1, or 0 with `error` naming the line and what is wrong with it.
int ParseJournal(const std::string& text, JournalText* out, std::string* error);

uint64_t Fnv1a64(const void* bytes, size_t size, uint64_t hash = 0xcbf29ce484222325ull);
