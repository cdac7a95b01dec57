// The window and its message queue; the window system's part lives in the backend.
#include <deque>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/host_queue.h"

namespace {

WindowProcedure windowProcedure = nullptr;
std::deque<HostMessage> queue;

}  // namespace

int CreateHostWindow(const char* caption, WindowProcedure procedure)
{
    if (!OpenBackendWindow(caption))
        return 0;
    windowProcedure = procedure;
    return 1;
}

void DestroyHostWindow()
{
    if (windowProcedure == nullptr)
        return;
    WindowProcedure procedure = windowProcedure;
    procedure(HostMessage{HostMessageKind::Destroy});
    windowProcedure = nullptr;
    CloseBackendWindow();
}

void PostHostMessage(const HostMessage& message) { queue.push_back(message); }

int PeekHostMessage(HostMessage* out)
{
    if (queue.empty())
        return 0;
    *out = queue.front();
    queue.pop_front();
    return 1;
}

void DispatchHostMessage(const HostMessage& message)
{
    // Messages for a window that is gone have no one to go to.
    if (windowProcedure == nullptr)
        return;
    NoteDispatchedMessage(message);
    windowProcedure(message);
}

void PostQuitMessage(int exitCode) { PostHostMessage(HostMessage{HostMessageKind::Quit, exitCode}); }

void ClearHostMessages() { queue.clear(); }

std::deque<HostMessage>& HostMessageQueue() { return queue; }

int HostWindowOpen() { return windowProcedure != nullptr; }
