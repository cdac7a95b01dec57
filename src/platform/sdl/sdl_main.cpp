#include <SDL.h>

#include "platform/backend.h"
#include "platform/host.h"
#include "shell/host.h"

// Nothing watches the messages of a player's game.
void NoteDispatchedMessage(const HostMessage&) {}

int main(int, char**) { return GameMain(); }
