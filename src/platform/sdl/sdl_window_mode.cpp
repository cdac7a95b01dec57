// Full screen or a window, and the pointer kept in the window while a stage is
// played. A window shows the picture at a whole scale. Whatever happens to the
// window, the game's cursor stays where it was, so the paddle never jumps: after
// a switch, and when the focus comes back to a stage, the pointer is put back
// on the cursor, and what the pointer does while the focus is elsewhere is not
// the player steering the paddle.
#include <algorithm>
#include <climits>

#include "platform/host.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window_scale.h"

namespace {

// What a window manager's frame and title bar take around a window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;
// --window: a window twice the picture's size, where the desktop has room.
constexpr int kStartScale = 2;

int WindowedScale(int display, int largest)
{
    SDL_Rect room{0, 0, sdl.logicalWidth, sdl.logicalHeight};
    if (SDL_GetDisplayUsableBounds(display, &room) != 0)
        SDL_GetDisplayBounds(display, &room);
    return WindowScale(room.w - kFrameWidth, room.h - kFrameHeight, sdl.logicalWidth, sdl.logicalHeight, largest);
}

void PutPointerOnCursor()
{
    if (sdl.pointerCanWarp)
        SetCursorPosition(static_cast<int>(sdl.cursorX), static_cast<int>(sdl.cursorY));
}

}  // namespace

SDL_Window* CreateGameWindow(const char* caption)
{
    if (sdl.startWindowed) {
        const int scale = WindowedScale(0, kStartScale);
        return SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, sdl.logicalWidth * scale,
                                sdl.logicalHeight * scale, SDL_WINDOW_RESIZABLE);
    }
    // One window over the whole desktop, without changing the video mode.
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        desktop.w = sdl.logicalWidth, desktop.h = sdl.logicalHeight;
    return SDL_CreateWindow(caption, 0, 0, desktop.w, desktop.h, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE);
}

void SwitchWindowMode()
{
    if ((SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN) == 0) {
        SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(sdl.window));
        const int scale = WindowedScale(display, INT_MAX);
        SDL_SetWindowFullscreen(sdl.window, 0);
        SDL_SetWindowSize(sdl.window, sdl.logicalWidth * scale, sdl.logicalHeight * scale);
        SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    // The window system may take a while to resize the window; again once it has.
    sdl.placePointer = true;
    PutPointerOnCursor();
}

void NoteWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        PostHostMessage(HostMessage{HostMessageKind::ActivateApp, 1});
        sdl.focusLost = false;
        if (sdl.confined)
            PutPointerOnCursor();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        PostHostMessage(HostMessage{HostMessageKind::ActivateApp, 0});
        sdl.focusLost = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (sdl.placePointer)
            PutPointerOnCursor();
        sdl.placePointer = false;
        break;
    default: break;
    }
}

bool PointerMayMoveCursor() { return !(sdl.confined && sdl.focusLost); }

void ConfineHostCursor(int confine)
{
    if (sdl.window == nullptr || sdl.confined == (confine != 0))
        return;
    sdl.confined = confine != 0;
    // The window system holds the pointer only while the window has the focus.
    SDL_SetWindowMouseGrab(sdl.window, sdl.confined ? SDL_TRUE : SDL_FALSE);
}
