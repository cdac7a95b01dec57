// Mouse, keys and pointer lock. The game's cursor is virtual. While a stage is
// played the game holds the pointer: the page locks it to the canvas, and
// relative motion moves the cursor, scaled from CSS pixels to display pixels and
// kept on the picture, so setting the cursor never makes it jump. Elsewhere the
// cursor follows the pointer over the canvas. Browsers keep Esc for leaving the
// lock, and a page cannot end a program, so Esc and a lost lock reach the game
// as an ordinary key, one that pauses a stage.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/host_keys.h"
#include "platform/web/web_backend.h"

namespace {

// USB HID usages of the keyboard page.
constexpr int32_t kUsageA = 0x04;
constexpr int32_t kUsage1 = 0x1E;
constexpr int32_t kUsage0 = 0x27;
constexpr int32_t kUsageEscape = 0x29;
constexpr int32_t kUsageF1 = 0x3A;
constexpr int32_t kUsageF12 = 0x45;

struct NamedKey {
    const char* code;  // the browser's name for the key's position
    int32_t usage;
    int32_t character;  // what it types, as the desktop reports it
};

// Esc types nothing here: the game's Esc (27) would end it.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", kUsageEscape, 0},
    {"Enter", 0x28, '\r'},
    {"Backspace", 0x2A, '\b'},
    {"Tab", 0x2B, '\t'},
    {"Space", 0x2C, ' '},
    {"F1", 0x3A, 0},
    {"F2", 0x3B, 0},
    {"F3", 0x3C, 0},
    {"F4", 0x3D, 0},
    {"F5", 0x3E, 0},
    {"F6", 0x3F, 0},
    {"F7", 0x40, 0},
    {"F8", 0x41, 0},
    {"F9", 0x42, 0},
    {"F10", 0x43, 0},
    {"F11", 0x44, 0},
    {"F12", 0x45, 0},
    {"PrintScreen", 0x46, 0},
    {"Delete", 0x4C, 127},
    {"ArrowRight", 0x4F, 0},
    {"ArrowLeft", 0x50, 0},
    {"ArrowDown", 0x51, 0},
    {"ArrowUp", 0x52, 0},
    {"NumpadEnter", 0x58, '\r'},
    {"ControlLeft", 0xE0, 0},
    {"ShiftLeft", 0xE1, 0},
    {"AltLeft", 0xE2, 0},
    {"MetaLeft", 0xE3, 0},
    {"ControlRight", 0xE4, 0},
    {"ShiftRight", 0xE5, 0},
    {"AltRight", 0xE6, 0},
    {"MetaRight", 0xE7, 0},
};

KeyPress PressOf(const EmscriptenKeyboardEvent& event)
{
    KeyPress press{0, 0, event.altKey != 0, event.metaKey != 0};
    const char* code = event.code;
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0') {
        press.usage = kUsageA + (code[3] - 'A');
        press.character = code[3] - 'A' + 'a';
    } else if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == '\0') {
        press.usage = code[5] == '0' ? kUsage0 : kUsage1 + (code[5] - '1');
        press.character = code[5];
    } else {
        for (const NamedKey& key : kNamedKeys) {
            if (std::strcmp(code, key.code) == 0) {
                press.usage = key.usage;
                press.character = key.character;
                return press;
            }
        }
        // Other keys count by what they type, where that is one plain character.
        const unsigned char typed = static_cast<unsigned char>(event.key[0]);
        if (typed > ' ' && typed < 127 && event.key[1] == '\0')
            press.character = typed;
    }
    return press;
}

bool unlockAsked = false;  // the page itself released the pointer

void Post(HostMessageKind kind, int32_t param = 0) { PostHostMessage(HostMessage{kind, param}); }

void PostPauseKey() { Post(HostMessageKind::KeyDown, GameKeyCode(KeyPress{kUsageEscape, 0, false, false})); }

double DisplayPixelsPerCssPixel()
{
    double width = 0;
    double height = 0;
    GetCanvasSize(&width, &height);
    return width > 0 ? web.width / width : 1;
}

void FollowPointer(const EmscriptenMouseEvent& event)
{
    const double scale = DisplayPixelsPerCssPixel();
    // A lock the browser refused still moves the paddle from where it is.
    if (web.pointerLocked || web.pointerHeld)
        PlaceCursor(web.cursorX + event.movementX * scale, web.cursorY + event.movementY * scale);
    else
        PlaceCursor(event.targetX * scale, event.targetY * scale);
}

// A browser grants the lock only soon after a click, and not at once after
// Esc; a refused lock is asked for again on the next click.
EM_JS(void, LockPointer, (), {
    const request = Module.canvas.requestPointerLock();
    if (request && request.catch)
        request.catch(function(){});
});

EM_BOOL MouseMoved(int, const EmscriptenMouseEvent* event, void*)
{
    if (web.windowOpen)
        FollowPointer(*event);
    return EM_FALSE;
}

EM_BOOL MousePressed(int, const EmscriptenMouseEvent* event, void*)
{
    if (!web.filesReady)
        return EM_TRUE;
    if (!web.playing) {
        // The game's cursor starts where the player clicked.
        StartPlaying();
        if (web.windowOpen)
            FollowPointer(*event);
        return EM_TRUE;
    }
    if (!web.windowOpen)
        return EM_TRUE;
    if (!web.pointerHeld)
        FollowPointer(*event);
    else if (!web.pointerLocked)
        LockPointer();
    if (event->button == 0)
        Post(HostMessageKind::LeftButtonDown);
    else if (event->button == 2)
        Post(HostMessageKind::RightButtonDown);
    return EM_TRUE;
}

EM_BOOL MouseReleased(int, const EmscriptenMouseEvent* event, void*)
{
    if (web.windowOpen && event->button == 0)
        Post(HostMessageKind::LeftButtonUp);
    return EM_FALSE;
}

EM_BOOL KeyPressed(int, const EmscriptenKeyboardEvent* event, void*)
{
    if (!web.windowOpen)
        return EM_FALSE;
    const KeyPress press = PressOf(*event);
    // A browser that leaves Esc to the page (one driven by a test) keeps the
    // lock; the key still means what it means on a page.
    if (press.usage == kUsageEscape)
        ReleasePointer();
    const int32_t code = GameKeyCode(press);
    if (code != 0)
        Post(HostMessageKind::KeyDown, code);
    // The browser keeps its shortcuts and function keys (reload, full screen).
    const bool browserKey =
        event->ctrlKey || event->altKey || event->metaKey || (press.usage >= kUsageF1 && press.usage <= kUsageF12);
    return code != 0 && !browserKey;
}

EM_BOOL PointerLockChanged(int, const EmscriptenPointerlockChangeEvent* event, void*)
{
    const bool wasLocked = web.pointerLocked;
    web.pointerLocked = event->isActive != 0;
    // The browser took the lock away (its Esc, another window): the player's
    // hand is off the paddle.
    if (wasLocked && !web.pointerLocked && web.windowOpen && !unlockAsked)
        PostPauseKey();
    if (!web.pointerLocked)
        unlockAsked = false;
    return EM_FALSE;
}

EM_BOOL FocusChanged(int eventType, const EmscriptenFocusEvent*, void*)
{
    if (web.windowOpen)
        Post(HostMessageKind::ActivateApp, eventType == EMSCRIPTEN_EVENT_FOCUS ? 1 : 0);
    return EM_FALSE;
}

// The menu a right click would open covers the game.
EM_JS(void, KeepContextMenuAway, (), {
    Module.canvas.addEventListener(
        "contextmenu", function(event) { event.preventDefault(); });
});

}  // namespace

void ListenToInput()
{
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_TRUE, MousePressed);
    emscripten_set_mousemove_callback("#canvas", nullptr, EM_TRUE, MouseMoved);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, MouseReleased);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, KeyPressed);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, PointerLockChanged);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, FocusChanged);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, FocusChanged);
    KeepContextMenuAway();
}

void PlaceCursor(double x, double y)
{
    web.cursorX = std::clamp(x, 0.0, web.width - 1.0);
    web.cursorY = std::clamp(y, 0.0, web.height - 1.0);
}

void ConfineHostCursor(int confine)
{
    if (web.pointerHeld == (confine != 0))
        return;
    web.pointerHeld = confine != 0;
    if (web.pointerHeld)
        LockPointer();
    else
        ReleasePointer();
}

void ReleasePointer()
{
    if (!web.pointerLocked)
        return;
    unlockAsked = true;
    emscripten_exit_pointerlock();
}
