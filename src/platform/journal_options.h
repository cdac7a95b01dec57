#pragma once
// The journal's two options of the game's command line: "--record FILE" and
// "--replay FILE".
#include <string>

// 1 when argv[*index] is one of them (*index then moves past its file), 0 when
// it is not, -1 with the reason in `error` when it is used wrongly.
int TakeJournalOption(int argc, char** argv, int* index, std::string* error);
// Starts the journal the options asked for, if any; 0 with the reason.
int StartRequestedJournal(std::string* error);
// After the game: stops the journal and, after a replay, says on stderr how it
// went. Returns the exit code: the game's, or 1 when the replay differed.
int FinishRequestedJournal(int exitCode);
