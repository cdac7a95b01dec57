// Recording and replaying the journal, pass by pass. A recording keeps each
// pass's input and the platform's unusual answers and writes the pass's line
// when it ends; a replay feeds them back and checks the frames and the files the
// game writes against the recorded ones.
#include "platform/journal.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/audio_backend.h"
#include "platform/backend.h"
#include "platform/display_device.h"
#include "platform/journal_format.h"
#include "platform/journal_hooks.h"

namespace {

constexpr int32_t kEscape = 27;
// While recording, the file is flushed after pass 0, and afterwards whenever at least this many
// milliseconds of tick time have passed since the last flush.
constexpr uint32_t kFlushEveryMs = 1000;

enum class Mode { Off, Recording, Replaying };

// All recording and replay state in one value; starting either mode assigns a fresh Journal, so
// nothing carries over from an earlier session.
struct Journal {
    Mode mode = Mode::Off;
    uint32_t nextPass = 0;
    bool passOpen = false;
    PassRecord current;  // the pass being recorded, or the replayed pass's record
    bool loopEnded = false;
    // A surface loss noted while no pass is open waits here and is charged to the next recorded
    // pass.
    bool surfacesLostBetweenPasses = false;
    // Recording.
    std::FILE* file = nullptr;
    uint32_t lastFlushTick = 0;
    // Replaying.
    JournalText text;
    ReplayReport report;
    // Cursors into the replayed record's dates, sound answers, reads and writes; they are reset at
    // each pass start, so each list is consumed in recorded order.
    size_t dateIndex = 0, soundIndex = 0, readIndex = 0, writeIndex = 0;
    bool framePresented = false;
    uint64_t frameHash = 0;
    bool flipFailed = false;
};

Journal journal;

void Differ(const std::string& what)
{
    // Once firstDifference is non-negative, later differences are ignored, so the report and the
    // debugger output name only the first.
    if (journal.report.firstDifference >= 0)
        return;
    journal.report.firstDifference = journal.current.pass;
    journal.report.difference = what;
    DebugOutput(("replay: pass " + std::to_string(journal.current.pass) + ": " + what + "\n").c_str());
}

uint64_t FrameHash(const Surface& frame, const DisplayPalette& palette)
{
    // Seeded by hashing zero bytes, then each row's first width bytes, found by pitch so row
    // padding stays out, then each palette entry as four bytes, low byte first.
    uint64_t hash = Fnv1a64(nullptr, 0);
    for (int y = 0; y < frame.height; ++y)
        hash = Fnv1a64(frame.pixels.data() + static_cast<size_t>(y) * frame.pitch, frame.width, hash);
    for (uint32_t color : palette.xrgb) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(color), static_cast<unsigned char>(color >> 8),
                                        static_cast<unsigned char>(color >> 16),
                                        static_cast<unsigned char>(color >> 24)};
        hash = Fnv1a64(bytes, sizeof bytes, hash);
    }
    return hash;
}

// Frames are hashed only on passes whose number is a multiple of kPassesPerFrameHash, pass 0
// included, in recording and replay alike.
bool HashThisPass() { return journal.current.pass % kPassesPerFrameHash == 0; }

void Write(const std::string& text)
{
    std::fputs(text.c_str(), journal.file);
    // The unsigned difference survives the tick count wrapping: a last flush at 0xFFFFFF00 and a
    // current tick of 0x000002E8 give 1000, so the file is flushed.
    if (journal.current.tick - journal.lastFlushTick >= kFlushEveryMs || journal.current.pass == 0) {
        std::fflush(journal.file);
        journal.lastFlushTick = journal.current.tick;
    }
}

void RecordPassBegins(const PassInput& input, const std::deque<HostMessage>& queue)
{
    journal.current = PassRecord{};
    journal.current.pass = journal.nextPass++;
    journal.current.tick = input.tick;
    journal.current.x = input.x;
    journal.current.y = input.y;
    journal.current.surfacesLost = journal.surfacesLostBetweenPasses;
    journal.surfacesLostBetweenPasses = false;
    // The queue is copied after BeginHostPass has pumped the backend, so the record holds every
    // message this pass will see.
    journal.current.messages.assign(queue.begin(), queue.end());
}

// The journal has run out: the player's own input takes over where it left off.
void HandOver(PassInput* input)
{
    const PassRecord& last = journal.text.passes.back();
    // Shifts the clock so time goes on from the last recorded tick: with a live tick of 5000 and a
    // last recorded one of 12000, tickOffset grows by 7000.
    input->tickOffset += last.tick - input->tick;
    input->tick = last.tick;
    BackendSetCursorPosition(input->x, input->y);
    journal.mode = Mode::Off;
    DebugOutput(("replay: the journal ends after pass " + std::to_string(last.pass) + "; the game is yours\n").c_str());
}

void ReplayPassBegins(PassInput* input, std::deque<HostMessage>* queue)
{
    // Past the last recorded pass the mode turns Off, so JournalPassBegins opens no pass and live
    // input flows again.
    if (journal.nextPass >= journal.text.passes.size()) {
        HandOver(input);
        return;
    }
    journal.current = journal.text.passes[journal.nextPass++];
    // The player may still stop the replay; nothing else of theirs reaches the game.
    std::deque<HostMessage> kept;
    for (const HostMessage& message : *queue) {
        // Escape and Close still reach the game and mark the replay as stopped by the player; the
        // rest of the live queue is dropped.
        if ((message.kind == HostMessageKind::KeyDown && message.param == kEscape)
            || message.kind == HostMessageKind::Close) {
            kept.push_back(message);
            journal.report.stoppedByPlayer = true;
        }
    }
    // The recorded messages come first and the kept live ones after them, so the recorded order is
    // never broken up.
    queue->assign(journal.current.messages.begin(), journal.current.messages.end());
    queue->insert(queue->end(), kept.begin(), kept.end());
    input->tick = journal.current.tick;
    input->x = journal.current.x;
    input->y = journal.current.y;
    journal.dateIndex = journal.soundIndex = journal.readIndex = journal.writeIndex = 0;
    journal.framePresented = journal.flipFailed = false;
    if (journal.current.surfacesLost)
        LoseDisplaySurfaces();
}

void CheckReplayedPass(int loopRunning)
{
    const PassRecord& recorded = journal.current;
    ReplayReport& report = journal.report;
    ++report.passesReplayed;
    // framePresented is set only on passes that hash, so a recorded hash needs a presented frame
    // with the same hash, and a hashed frame needs a recorded hash.
    if (recorded.hasFrameHash) {
        ++report.framesChecked;
        if (!journal.framePresented)
            Differ("no frame was presented where the journal has one");
        else if (journal.frameHash != recorded.frameHash)
            Differ("the frame differs from the recorded one");
    } else if (journal.framePresented) {
        Differ("a frame was presented where the journal has none");
    }
    if (journal.flipFailed != recorded.flipFailed)
        Differ(recorded.flipFailed ? "the flip succeeded where it failed" : "the flip failed where it succeeded");
    const bool lastPass = journal.nextPass == journal.text.passes.size();
    // Quitting before the journal's last pass is a difference unless the player stopped the
    // replay.
    if (!loopRunning && !lastPass && !report.stoppedByPlayer)
        Differ("the game quit; the journal goes on to pass " + std::to_string(journal.text.passes.back().pass));
    if (lastPass && loopRunning && journal.text.ended)
        Differ("the game went on where the recorded one quit");
    report.finished = lastPass || !loopRunning;
}

}  // namespace

int StartJournalRecording(const char* path, const char* comment, std::string* error)
{
    StopJournal();
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        *error = std::string("cannot write the journal ") + path;
        return 0;
    }
    // The journal is reset only after the file has opened, so a failed start leaves the mode Off
    // with no file, as StopJournal left it.
    journal = Journal{};
    journal.mode = Mode::Recording;
    journal.file = file;
    std::fputs(FormatJournalHeader(comment).c_str(), file);
    return 1;
}

int StartJournalReplay(const char* path, std::string* error)
{
    StopJournal();
    // The whole file is read in binary and parsed before any state changes; a read or parse error
    // leaves the journal stopped.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::string("cannot read the journal ") + path;
        return 0;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    JournalText text;
    if (!ParseJournal(bytes.str(), &text, error))
        return 0;
    journal = Journal{};
    journal.mode = Mode::Replaying;
    journal.text = std::move(text);
    journal.report.journalPasses = static_cast<uint32_t>(journal.text.passes.size());
    return 1;
}

void StopJournal()
{
    if (journal.mode == Mode::Recording) {
        // An unfinished pass is written out as if the loop still ran, which also clears loopEnded,
        // so no end line follows it.
        if (journal.passOpen)
            JournalPassEnds(1);
        if (journal.loopEnded)
            std::fputs("end\n", journal.file);
    }
    if (journal.file != nullptr)
        std::fclose(journal.file);
    journal.file = nullptr;
    journal.mode = Mode::Off;
    journal.passOpen = false;
}

const ReplayReport& JournalReplayReport() { return journal.report; }

int JournalReplaying() { return journal.mode == Mode::Replaying; }

void JournalPassBegins(PassInput* input, std::deque<HostMessage>* queue)
{
    if (journal.mode == Mode::Recording)
        RecordPassBegins(*input, *queue);
    else if (journal.mode == Mode::Replaying)
        ReplayPassBegins(input, queue);
    journal.passOpen = journal.mode != Mode::Off;
}

void JournalPassEnds(int loopRunning)
{
    if (!journal.passOpen)
        return;
    journal.passOpen = false;
    journal.loopEnded = !loopRunning;
    if (journal.mode == Mode::Recording)
        Write(FormatPass(journal.current));
    else
        CheckReplayedPass(loopRunning);
}

LocalTime JournalLocalTime(const LocalTime& live)
{
    if (!journal.passOpen)
        return live;
    std::vector<LocalTime>& dates = journal.current.dates;
    if (journal.mode == Mode::Recording) {
        dates.push_back(live);
        return live;
    }
    // Times come back in the order the game asked for them; one read too many is a difference and
    // gets the live time.
    if (journal.dateIndex < dates.size())
        return dates[journal.dateIndex++];
    Differ("the game read the local time, which the journal does not hold");
    return live;
}

void JournalNoteSurfacesLost()
{
    if (journal.mode != Mode::Recording)
        return;
    if (journal.passOpen)
        journal.current.surfacesLost = true;
    else
        journal.surfacesLostBetweenPasses = true;
}

void JournalNoteFrame(const Surface& frame, const DisplayPalette& palette)
{
    if (!journal.passOpen || !HashThisPass())
        return;
    const uint64_t hash = FrameHash(frame, palette);
    // Recording keeps the hash in the pass record; a replay keeps it for CheckReplayedPass to
    // compare.
    if (journal.mode == Mode::Recording) {
        journal.current.hasFrameHash = true;
        journal.current.frameHash = hash;
    } else {
        journal.framePresented = true;
        journal.frameHash = hash;
    }
}

void JournalNoteFlipFailed()
{
    if (!journal.passOpen)
        return;
    if (journal.mode == Mode::Recording)
        journal.current.flipFailed = true;
    else
        journal.flipFailed = true;
}

void JournalFileRead(const char* name, std::string* bytes)
{
    if (!journal.passOpen)
        return;
    std::vector<FileBytes>& reads = journal.current.reads;
    // In a replay a read matches only if the next recorded read has the same name; the recorded
    // bytes then replace what was read.
    if (journal.mode == Mode::Recording) {
        reads.push_back(FileBytes{name, *bytes});
    } else if (journal.readIndex < reads.size() && reads[journal.readIndex].name == name) {
        *bytes = reads[journal.readIndex++].bytes;
    } else {
        Differ(std::string("the game read ") + name + ", which the journal does not hold");
    }
}

int JournalFileWrite(const char* name, const std::string& bytes)
{
    if (!journal.passOpen)
        return 1;
    // Only the name and a hash of the contents are journaled, not the bytes themselves.
    const FileHash written{name, Fnv1a64(bytes.data(), bytes.size())};
    std::vector<FileHash>& writes = journal.current.writes;
    if (journal.mode == Mode::Recording) {
        writes.push_back(written);
        return 1;
    }
    if (journal.writeIndex >= writes.size() || writes[journal.writeIndex++] != written)
        Differ(std::string("the game wrote ") + name + " otherwise than recorded");
    // A replay answers 0 whether or not the write matched; outside a pass and while recording the
    // answer is 1.
    return 0;
}

namespace {

// In a replay: 1 when the journal's next unusual sound answer is this one.
bool ReplayedSoundAnswer(const SoundAnswer& asked)
{
    const std::vector<SoundAnswer>& sound = journal.current.sound;
    if (journal.soundIndex >= sound.size())
        return false;
    const SoundAnswer& next = sound[journal.soundIndex];
    // Kinds here: M a missing module, N a missing function, S a failed set-up step, O a failed
    // output start; module and function must match for every kind, the step number only for S.
    if (next.kind != asked.kind || next.module != asked.module || next.function != asked.function
        || (asked.kind == 'S' && next.step != asked.step))
        return false;
    ++journal.soundIndex;
    return true;
}

void NoteSoundAnswer(const SoundAnswer& answer)
{
    // Only unusual answers are journaled, and only inside a pass; a replay takes a missing entry
    // as the usual answer.
    if (journal.mode == Mode::Recording && journal.passOpen)
        journal.current.sound.push_back(answer);
}

bool ReplayingPass() { return journal.mode == Mode::Replaying && journal.passOpen; }

}  // namespace

int ModuleAvailable(const char* module, bool opensAudio)
{
    SoundAnswer missing;
    missing.kind = 'M';
    missing.module = module;
    if (ReplayingPass()) {
        if (ReplayedSoundAnswer(missing))
            return 0;
        // The replay plays what sound it can; the game goes by the journal.
        if (opensAudio)
            OpenBackendAudio();
        return 1;
    }
    // OpenBackendAudio is tried only when the module is present and opensAudio is set; either
    // failure is journaled as the module missing.
    const int available = !BackendModuleMissing(module) && (!opensAudio || OpenBackendAudio());
    if (!available)
        NoteSoundAnswer(missing);
    return available;
}

int FunctionAvailable(const char* module, const char* function)
{
    SoundAnswer missing;
    missing.kind = 'N';
    missing.module = module;
    missing.function = function;
    if (ReplayingPass())
        return !ReplayedSoundAnswer(missing);
    if (!BackendFunctionMissing(module, function))
        return 1;
    NoteSoundAnswer(missing);
    return 0;
}

int32_t SoundStepResult(SoundStep step)
{
    SoundAnswer failed;
    failed.kind = 'S';
    failed.step = static_cast<int>(step);
    if (ReplayingPass()) {
        // The index is read first because a match advances it past the answer that holds the code.
        const size_t at = journal.soundIndex;
        return ReplayedSoundAnswer(failed) ? journal.current.sound[at].code : 0;
    }
    failed.code = BackendSoundStepResult(step);
    if (failed.code != 0)
        NoteSoundAnswer(failed);
    return failed.code;
}

int AudioOutputStarts(const PcmFormat& format)
{
    SoundAnswer failed;
    failed.kind = 'O';
    if (ReplayingPass()) {
        // Output starts in a replay too, so sound plays, but only the journal decides what the
        // game is told.
        StartBackendAudio(format);
        return !ReplayedSoundAnswer(failed);
    }
    if (StartBackendAudio(format))
        return 1;
    NoteSoundAnswer(failed);
    return 0;
}
