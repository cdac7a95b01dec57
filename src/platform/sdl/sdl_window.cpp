// The window, its events and the cursor. The game reads and sets its cursor in
// display pixels. Where the system pointer can be warped (X11, Windows, macOS) it
// follows the pointer and setting it warps the pointer; where it cannot (Wayland,
// browsers) it is virtual, moved by relative motion.
#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/boot_clock.h"
#include "platform/host.h"
#include "platform/host_keys.h"
#include "platform/local_time.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_backend.h"

SdlBackend sdl;

namespace {

void SetWindowIcon()
{
    ResourceData icon;
    if (!LookupResource("ICON", ResourceType::Icon, &icon))
        return;
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon.bytes, static_cast<int>(icon.size)), 1);
    if (surface == nullptr)
        return;
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 255, 0, 255));
    SDL_SetWindowIcon(sdl.window, surface);
    SDL_FreeSurface(surface);
}

void PlaceCursor(double x, double y)
{
    sdl.cursorX = std::clamp(x, 0.0, sdl.logicalWidth - 1.0);
    sdl.cursorY = std::clamp(y, 0.0, sdl.logicalHeight - 1.0);
}

void MoveCursor(const SDL_MouseMotionEvent& motion)
{
    if (!PointerMayMoveCursor())
        return;
    if (sdl.pointerCanWarp) {
        const DisplayPoint point = WindowToDisplay(motion.x, motion.y);
        PlaceCursor(point.x, point.y);
    } else {
        const double scale = WindowToDisplay(1, 1).x - WindowToDisplay(0, 0).x;
        PlaceCursor(sdl.cursorX + motion.xrel * scale, sdl.cursorY + motion.yrel * scale);
    }
}

void Post(HostMessageKind kind, int32_t param = 0) { PostHostMessage(HostMessage{kind, param}); }

void PostKey(const SDL_KeyboardEvent& event)
{
    // SDL's scancodes are the keys' USB HID usages.
    const SDL_Keysym& key = event.keysym;
    const KeyPress press{key.scancode, key.sym > 0 && key.sym < 128 ? key.sym : 0, (key.mod & KMOD_ALT) != 0,
                         (key.mod & KMOD_GUI) != 0, event.repeat != 0};
    if (SwitchesWindowMode(press))
        SwitchWindowMode();
    else if (const int32_t code = GameKeyCode(press))
        Post(HostMessageKind::KeyDown, code);
}

// With no display SDL falls back to a driver that draws nowhere: the game would
// run unseen, and no key could ever reach it. Only a player who names such a
// driver in SDL_VIDEODRIVER gets one.
bool DrawsNowhereUnasked(const char* driver)
{
    if (driver == nullptr || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0))
        return false;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return requested == nullptr || SDL_strcasestr(requested, driver) == nullptr;
}

}  // namespace

int OpenBackendWindow(const char* caption)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "talus: no display found: %s\n", SDL_GetError());
        return 0;
    }
    if (DrawsNowhereUnasked(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "talus: no display found; the game needs an X11 or Wayland display"
                             " (DISPLAY or WAYLAND_DISPLAY)\n");
        SDL_Quit();
        return 0;
    }
    sdl.window = CreateGameWindow(caption);
    if (sdl.window == nullptr) {
        std::fprintf(stderr, "talus: %s\n", SDL_GetError());
        SDL_Quit();
        return 0;
    }
    SetWindowIcon();
    const char* driver = SDL_GetCurrentVideoDriver();
    sdl.pointerCanWarp =
        driver == nullptr || (SDL_strcmp(driver, "wayland") != 0 && SDL_strcmp(driver, "emscripten") != 0);
    if (!sdl.pointerCanWarp)
        SDL_SetRelativeMouseMode(SDL_TRUE);
    sdl.cursorX = sdl.logicalWidth / 2;
    sdl.cursorY = sdl.logicalHeight / 2;
    return 1;
}

void CloseBackendWindow()
{
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    sdl.confined = false;
    sdl.focusLost = false;
    SDL_Quit();
}

void PumpBackendEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: Post(HostMessageKind::Close); break;
        case SDL_KEYDOWN: PostKey(event.key); break;
        case SDL_MOUSEMOTION: MoveCursor(event.motion); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Post(HostMessageKind::LeftButtonDown);
            else if (event.button.button == SDL_BUTTON_RIGHT)
                Post(HostMessageKind::RightButtonDown);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Post(HostMessageKind::LeftButtonUp);
            break;
        case SDL_WINDOWEVENT: NoteWindowEvent(event.window); break;
        default: break;
        }
    }
}

uint32_t BackendTickCount() { return MillisecondsSinceBoot(); }

LocalTime BackendLocalTime() { return SystemLocalTime(); }

void BackendCursorPosition(int* x, int* y)
{
    *x = static_cast<int>(sdl.cursorX);
    *y = static_cast<int>(sdl.cursorY);
}

void BackendSetCursorPosition(int x, int y)
{
    PlaceCursor(x, y);
    if (sdl.pointerCanWarp && sdl.window != nullptr) {
        // Aim at the middle of the display pixel so the motion event maps back to it.
        // Motion the window system reported before the warp is queued before the
        // warp's own motion event, so a stale position cannot have the last word.
        const WindowPoint point = DisplayToWindow(sdl.cursorX + 0.5, sdl.cursorY + 0.5);
        SDL_WarpMouseInWindow(sdl.window, point.x, point.y);
    }
}

void ShowHostCursor(int show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void ShowMessageBox(const char* text, const char* caption)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    // Owned by the game's window, the box stays above it. SDL's X11 box draws with
    // the server's core fonts and fails without them; with no owner SDL also tries
    // its other ways (zenity) before we give up and say why.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, sdl.window) != 0
        && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0)
        std::fprintf(stderr, "talus: the box could not be shown: %s\n", SDL_GetError());
}

void DebugOutput(const char* text) { std::fputs(text, stderr); }

int LookupResource(const char* name, ResourceType type, ResourceData* out)
{
    return LookupEmbeddedResource(name, type, out);
}
