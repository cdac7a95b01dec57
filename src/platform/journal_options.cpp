#include "platform/journal_options.h"

#include <cstdio>
#include <cstring>

#include "platform/journal.h"

namespace {

enum class Request { None, Record, Replay };

Request request = Request::None;
std::string journalPath;

}  // namespace

int TakeJournalOption(int argc, char** argv, int* index, std::string* error)
{
    const char* option = argv[*index];
    const Request asked = std::strcmp(option, "--record") == 0   ? Request::Record
                          : std::strcmp(option, "--replay") == 0 ? Request::Replay
                                                                 : Request::None;
    if (asked == Request::None)
        return 0;
    if (*index + 1 >= argc) {
        *error = std::string(option) + " needs a file";
        return -1;
    }
    if (request != Request::None) {
        *error = "one journal at a time: --record or --replay, once";
        return -1;
    }
    request = asked;
    journalPath = argv[++*index];
    return 1;
}

int StartRequestedJournal(std::string* error)
{
    if (request == Request::Record)
        return StartJournalRecording(journalPath.c_str(), nullptr, error);
    if (request == Request::Replay && !StartJournalReplay(journalPath.c_str(), error)) {
        *error = journalPath + ": " + *error;
        return 0;
    }
    return 1;
}

int FinishRequestedJournal(int exitCode)
{
    StopJournal();
    if (request != Request::Replay)
        return exitCode;
    const ReplayReport& report = JournalReplayReport();
    std::fprintf(stderr, "talus: replayed %u of %u passes, %u frames checked", report.passesReplayed,
                 report.journalPasses, report.framesChecked);
    if (report.firstDifference >= 0) {
        std::fprintf(stderr, "; pass %lld differs: %s\n", static_cast<long long>(report.firstDifference),
                     report.difference.c_str());
        return 1;
    }
    std::fprintf(stderr, report.stoppedByPlayer && !report.finished ? "; stopped by the player\n"
                                                                    : "; every frame as recorded\n");
    return exitCode;
}
