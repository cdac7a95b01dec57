#pragma once
// What the portable platform code asks of the backend linked into the program
// (SDL2 for players, headless for tests). Game code never includes this.
#include <cstdint>

struct DisplayPalette;
struct Surface;

int OpenBackendWindow(const char* caption);
void CloseBackendWindow();
// Turns pending window-system events into host messages.
void PumpBackendEvents();
// Sees every message just before the window procedure gets it.
void NoteDispatchedMessage(const struct HostMessage& message);

// The clock, the wall clock and the cursor (display pixels) of the machine.
uint32_t BackendTickCount();
struct LocalTime BackendLocalTime();
void BackendCursorPosition(int* x, int* y);
void BackendSetCursorPosition(int x, int y);

// The display: 0 when the backend cannot show a picture at all.
int OpenBackendDisplay();
// The picture's size; 0 when it cannot be shown at that size.
int SetBackendDisplayMode(int width, int height);
void CloseBackendDisplay();
// Shows the frame through the palette and waits for the display (vsync or paced).
void PresentFrame(const Surface& frame, const DisplayPalette& palette);
