#pragma once
// Journals on the headless backend: a replay from start-up to the journal's end.
#include <string>

#include "platform/journal.h"

// Starts the game and plays the journal at `path` until every pass is replayed
// or the game quits. 0 with the reason when the journal is refused; the game is
// then not started.
int ReplayOnHeadless(const char* path, ReplayReport* report, std::string* error);
