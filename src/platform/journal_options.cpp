/*
 * Turns the --record and --replay options into a started journal before the game runs, then stops
 * it afterwards and, for a replay only, prints the report and picks the exit code.
 * StartRequestedJournal must run first: it sets the `replaying` flag that FinishRequestedJournal
 * reads.
 */
#include "platform/journal_options.h"

#include <string>

#include "platform/journal.h"

namespace {

bool replaying = false;

}  // namespace

int StartRequestedJournal(const CommandLine& line, std::FILE* err)
{
    const char* record = OptionValue(line, "--record");
    const char* replay = OptionValue(line, "--replay");
    std::string error;
    if (record != nullptr && replay != nullptr)
        error = "--record and --replay, one at a time";
    else if (record != nullptr && !StartJournalRecording(record, nullptr, &error))
        error = record + (": " + error);
    else if (replay != nullptr && !StartJournalReplay(replay, &error))
        error = replay + (": " + error);
    if (!error.empty()) {
        std::fprintf(err, "talus: %s\n", error.c_str());
        return 2;
    }
    replaying = replay != nullptr;
    return -1;
}

int FinishRequestedJournal(int exitCode, std::FILE* err)
{
    StopJournal();
    if (!replaying)
        return exitCode;
    const ReplayReport& report = JournalReplayReport();
    std::fprintf(err, "talus: replayed %u of %u passes, %u frames checked", report.passesReplayed, report.journalPasses,
                 report.framesChecked);
    if (report.firstDifference >= 0) {
        std::fprintf(err, "; pass %lld differs: %s\n", static_cast<long long>(report.firstDifference),
                     report.difference.c_str());
        return 1;
    }
    // Esc or close counts as a stop only when the journal was not played through to its last pass.
    std::fprintf(err, report.stoppedByPlayer && !report.finished ? "; stopped by the player\n"
                                                                 : "; every frame as recorded\n");
    return exitCode;
}
