#pragma once
// Which key presses reach the game. The window system keeps its own keys, as it
// always did for a full-screen game: Alt and F10 (the menu keys), anything pressed
// with Alt held (Alt+Tab, Alt+Esc), the Super keys and their shortcuts, and Print
// Screen; and so does F11, which with Alt+Enter switches between full screen and
// a window. Only the other keys may count as "any key" that pauses a stage.
#include <cstdint>

// A key press as the window system reports it.
struct KeyPress {
    int32_t usage;      // the key's position: its USB HID usage on the keyboard page
    int32_t character;  // what the key types without modifiers (Esc is 27), 0 for none
    bool altHeld;
    bool superHeld;
    bool repeated = false;  // the keyboard's auto-repeat
};

// The key code the game receives (Esc is 27, letters upper case), or 0 when the
// press belongs to the window system and the game never sees it.
int32_t GameKeyCode(const KeyPress& key);

// F11 or Alt+Enter, pressed (not repeated): switch between full screen and a window.
bool SwitchesWindowMode(const KeyPress& key);
