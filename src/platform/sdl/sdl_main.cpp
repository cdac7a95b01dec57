#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/journal_options.h"
#include "shell/host.h"

// Nothing watches the messages of a player's game.
void NoteDispatchedMessage(const HostMessage&) {}

int main(int argc, char** argv)
{
    std::string error;
    for (int i = 1; i < argc; ++i) {
        const int taken = TakeJournalOption(argc, argv, &i, &error);
        if (taken == 0)
            error = std::string("unknown option ") + argv[i];
        if (taken <= 0) {
            std::fprintf(stderr, "talus: %s\nusage: talus [--record FILE | --replay FILE]\n", error.c_str());
            return 2;
        }
    }
    if (!StartRequestedJournal(&error)) {
        std::fprintf(stderr, "talus: %s\n", error.c_str());
        return 2;
    }
    return FinishRequestedJournal(GameMain());
}
