#pragma once
// The host services the game needs from the window system: one window with a
// message queue, the cursor, the clock, message boxes and debugger output.
#include <cstdint>

enum class HostMessageKind {
    KeyDown,  // param: key code, Esc is 27
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    ActivateApp,  // param: 1 activated, 0 deactivated
    Close,        // the window manager asks the window to close
    Destroy,      // the window is being destroyed
    Quit,         // param: exit code; ends the message loop
};

struct HostMessage {
    HostMessageKind kind;
    int32_t param = 0;
};

using WindowProcedure = void (*)(const HostMessage& message);

// The window. Creating it fails (0) when the window system is unavailable.
int CreateHostWindow(const char* caption, WindowProcedure procedure);
// Delivers Destroy to the window procedure at once, then closes the window.
void DestroyHostWindow();

// The queue. A pass of the loop begins by collecting the window system's events;
// the clock stands still until the pass ends (running 0 when the loop ends).
void BeginHostPass();
void EndHostPass(int running);
void PostHostMessage(const HostMessage& message);
int PeekHostMessage(HostMessage* out);
void DispatchHostMessage(const HostMessage& message);
void PostQuitMessage(int exitCode);
void ClearHostMessages();

uint32_t GetTickCount32();  // milliseconds, wraps at 2^32

struct LocalTime {
    int year, month, day, hour, minute, second;
};
LocalTime GetLocalTime();  // the machine's wall clock

void GetCursorPosition(int* x, int* y);  // display pixels 0..639, 0..479
void SetCursorPosition(int x, int y);
void ShowHostCursor(int show);  // the system cursor over the window
// Keeps the system pointer inside the window (1) or lets it go (0). The shell
// says which in every frame: confined while a stage is played with no panel open.
void ConfineHostCursor(int confine);
void ShowMessageBox(const char* text, const char* caption);  // OK button only; waits
void DebugOutput(const char* text);
