#pragma once
// State the SDL backend's files share.
#include <SDL.h>

struct SdlBackend {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int logicalWidth = 640;
    int logicalHeight = 480;
    double cursorX = 0;  // the game's cursor in display pixels
    double cursorY = 0;
    bool pointerCanWarp = true;  // false: the cursor is virtual, moved by relative motion
    bool startWindowed = false;  // --window
    bool confined = false;       // the game keeps the pointer in the window
    bool focusLost = false;      // between losing the focus and getting it back
    bool placePointer = false;   // the window mode changed: the pointer goes back on the cursor
};

extern SdlBackend sdl;

// The player's command line: prints the help, the version or what is wrong and
// returns the exit code, or takes the options in and returns -1.
int ApplyCommandLine(int argc, char** argv);

struct DisplayPoint {
    double x, y;
};
struct WindowPoint {
    int x, y;
};
// Between window coordinates and display pixels of the scaled, centred picture.
DisplayPoint WindowToDisplay(int x, int y);
WindowPoint DisplayToWindow(double x, double y);

// Full screen over the desktop, or a window with the picture at a whole scale.
SDL_Window* CreateGameWindow(const char* caption);
void SwitchWindowMode();
// Focus and size changes of the window.
void NoteWindowEvent(const SDL_WindowEvent& event);
// false while the pointer's motion is not the player steering the game's cursor.
bool PointerMayMoveCursor();
