// The passes of the loop. Each pass collects the window system's events once,
// then sees one tick count and starts from one cursor position, so that a
// journal can keep exactly what the pass saw and give it back in a replay.
#include <algorithm>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/host_queue.h"
#include "platform/journal_hooks.h"

namespace {

constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 480;

PassInput pass;
bool inPass = false;

}  // namespace

void BeginHostPass()
{
    if (HostWindowOpen())
        PumpBackendEvents();
    pass.tick = BackendTickCount() + pass.tickOffset;
    // A replay keeps its own cursor, which the journal moves.
    if (!JournalReplaying())
        BackendCursorPosition(&pass.x, &pass.y);
    inPass = true;
    JournalPassBegins(&pass, &HostMessageQueue());
}

void EndHostPass(int loopRunning)
{
    JournalPassEnds(loopRunning);
    inPass = false;
}

uint32_t GetTickCount32()
{
    if (inPass || JournalReplaying())
        return pass.tick;
    return BackendTickCount() + pass.tickOffset;
}

LocalTime GetLocalTime() { return JournalLocalTime(BackendLocalTime()); }

void GetCursorPosition(int* x, int* y)
{
    if (JournalReplaying()) {
        *x = pass.x;
        *y = pass.y;
    } else {
        BackendCursorPosition(x, y);
    }
}

// The cursor stays on the display, whichever backend keeps it.
void SetCursorPosition(int x, int y)
{
    x = std::clamp(x, 0, kDisplayWidth - 1);
    y = std::clamp(y, 0, kDisplayHeight - 1);
    if (JournalReplaying()) {
        pass.x = x;
        pass.y = y;
    } else {
        BackendSetCursorPosition(x, y);
    }
}
