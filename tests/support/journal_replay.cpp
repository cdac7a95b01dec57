/*
 * Runs the game under a journal replay until the replay finishes or the loop ends, then copies the
 * report and stops the journal.
 */
#include "support/journal_replay.h"

#include "shell/host.h"

int ReplayOnHeadless(const char* path, ReplayReport* report, std::string* error)
{
    if (!StartJournalReplay(path, error))
        return 0;
    int exitCode = 0;
    if (StartGame() == -1) {
        while (!JournalReplayReport().finished && RunLoopPass(&exitCode)) {}
    }
    *report = JournalReplayReport();
    StopJournal();
    return 1;
}
