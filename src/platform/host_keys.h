#pragma once
// Which key presses reach the game. The window system keeps its own keys, as it
// always did for a full-screen game: Alt and F10 (the menu keys), anything pressed
// with Alt held (Alt+Tab, Alt+Esc), the Super keys and their shortcuts, and Print
// Screen. Only the other keys may count as "any key" that pauses a stage.
#include <cstdint>

// A key press as the window system reports it.
struct KeyPress {
    int32_t usage;      // the key's position: its USB HID usage on the keyboard page
    int32_t character;  // what the key types without modifiers (Esc is 27), 0 for none
    bool altHeld;
    bool superHeld;
};

// The key code the game receives (Esc is 27, letters upper case), or 0 when the
// press belongs to the window system and the game never sees it.
int32_t GameKeyCode(const KeyPress& key);
