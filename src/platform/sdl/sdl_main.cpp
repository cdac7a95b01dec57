/*
 * Starts the player's game: ApplyCommandLine either returns a non-negative exit code at once, or
 * returns negative, and then GameMain runs and FinishRequestedJournal turns its result into the
 * exit code.
 */
#include <SDL.h>

#include <cstdio>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/journal_options.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/host.h"

// Nothing watches the messages of a player's game.
void NoteDispatchedMessage(const HostMessage&) {}

int main(int argc, char** argv)
{
    const int answered = ApplyCommandLine(argc, argv);
    return answered >= 0 ? answered : FinishRequestedJournal(GameMain(), stderr);
}
