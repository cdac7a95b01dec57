// The real game on the SDL2 backend, printing the scene, the pause panel's state,
// the cursor and the paddle whenever one of them changes. A script plays it with
// the system pointer and keys under a virtual X server and reads the lines. It
// takes the game's options (--window).
#include <cstdio>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/host.h"
#include "state/game_state.h"

void NoteDispatchedMessage(const HostMessage&) {}

namespace {

struct Seen {
    int32_t scene = -1, pause = -1, paddleX = -1;
    int x = -1, y = -1;
    bool operator==(const Seen&) const = default;
};

Seen Look()
{
    Seen now{game.scene, game.menus.panels[Pause].state, game.stage.paddleX};
    GetCursorPosition(&now.x, &now.y);
    return now;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int answered = ApplyCommandLine(argc, argv); answered >= 0)
        return answered;
    if (StartGame() >= 0)
        return 1;
    Seen last;
    int exitCode = 0;
    for (long frame = 0; RunLoopPass(&exitCode); ++frame) {
        const Seen now = Look();
        if (now == last)
            continue;
        last = now;
        std::printf("frame %ld scene %d pause %d paddle %d cursor %d %d\n", frame, now.scene, now.pause, now.paddleX,
                    now.x, now.y);
        std::fflush(stdout);
    }
    return exitCode;
}
