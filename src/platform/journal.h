#pragma once
// The journal of one run: every pass's input and every unusual answer of the
// platform, so the run can be played back frame for frame. Start it before the
// game starts; the text is described in journal_format.h.
#include <cstdint>
#include <string>

// From the next start-up on, every pass goes to `path`, flushed each second of
// the game's clock. 0 when the file cannot be written, with the reason in `error`.
int StartJournalRecording(const char* path, const char* comment, std::string* error);
// Reads and checks the whole journal; 0 with the line at fault in `error`, and
// then nothing is replayed. From the next start-up on, the journal's input
// replaces the player's, except Esc and the window manager's close.
int StartJournalReplay(const char* path, std::string* error);
// Ends either: a recording gets its "end" when the game has quit.
void StopJournal();

struct ReplayReport {
    uint32_t passesReplayed = 0;
    uint32_t journalPasses = 0;
    uint32_t framesChecked = 0;    // frame hashes compared
    int64_t firstDifference = -1;  // the first pass that differs, -1 for none
    std::string difference;        // what differed there
    bool finished = false;         // every pass of the journal was replayed
    bool stoppedByPlayer = false;  // Esc or close during the replay
};
const ReplayReport& JournalReplayReport();

// The save files: a recording keeps what a read gave and a replay gives it back.
void JournalFileRead(const char* name, std::string* bytes);
// 0 when the file must not be written: a replay only checks the bytes.
int JournalFileWrite(const char* name, const std::string& bytes);
