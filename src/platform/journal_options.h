#pragma once
// The journal's options of the game's command line: --record FILE and --replay FILE.
#include <cstdio>

#include "platform/command_line.h"

// Starts the journal the line asks for, if any: -1 when the game should run,
// else the exit code (2, with the reason on `err`).
int StartRequestedJournal(const CommandLine& line, std::FILE* err);
// After the game: stops the journal and, after a replay, says on `err` how it
// went. Returns the exit code: the game's, or 1 when the replay differed.
int FinishRequestedJournal(int exitCode, std::FILE* err);
