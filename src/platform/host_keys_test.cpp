/*
 * Table-driven tests of the key filter: each case pairs a press with its expected result, and
 * SCOPED_TRACE tags a failing expectation with the case's name. The first table checks which
 * presses reach the game and with which code. The second checks which presses switch the window
 * mode, and that every switching press is also withheld from the game.
 */
#include "platform/host_keys.h"

#include <gtest/gtest.h>

namespace {

// The code field holds the expected GameKeyCode result; keys that type nothing expect 0x100 plus
// their usage, as Shift does with 0x100 + 0xE1.
struct KeyCase {
    const char* name;
    KeyPress key;
    int32_t code;  // 0: the window system keeps it
};

// Usages: A 0x04, Return 0x28, Esc 0x29, Tab 0x2B, Space 0x2C, F1 0x3A, F10 0x43,
// F11 0x44, F12 0x45, Print Screen 0x46, keypad Enter 0x58, left Shift 0xE1, left
// Alt 0xE2, left Super 0xE3, right Alt 0xE6, right Super 0xE7.
const KeyCase kCases[] = {
    {"letter", {0x04, 'a', false, false}, 'A'},    {"space", {0x2C, ' ', false, false}, ' '},
    {"escape", {0x29, 27, false, false}, 27},      {"shift alone", {0xE1, 0, false, false}, 0x100 + 0xE1},
    {"f1", {0x3A, 0, false, false}, 0x100 + 0x3A}, {"f12", {0x45, 0, false, false}, 0x100 + 0x45},
    {"f10", {0x43, 0, false, false}, 0},           {"left alt", {0xE2, 0, true, false}, 0},
    {"right alt", {0xE6, 0, false, false}, 0},     {"alt tab", {0x2B, '\t', true, false}, 0},
    {"alt escape", {0x29, 27, true, false}, 0},    {"alt letter", {0x04, 'a', true, false}, 0},
    {"left super", {0xE3, 0, false, true}, 0},     {"right super", {0xE7, 0, false, false}, 0},
    {"super letter", {0x04, 'a', false, true}, 0}, {"print screen", {0x46, 0, false, false}, 0},
    {"f11", {0x44, 0, false, false}, 0},           {"f11 held", {0x44, 0, false, false, true}, 0},
    {"alt return", {0x28, '\r', true, false}, 0},  {"return", {0x28, '\r', false, false}, '\r'},
};

TEST(HostKeys, OnlyOrdinaryPressesReachTheGame)
{
    for (const KeyCase& c : kCases) {
        // Names the case in any failure message, since all cases run in one loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameKeyCode(c.key), c.code);
    }
}

struct SwitchCase {
    const char* name;
    KeyPress key;
    bool switches;
};

// A fifth initializer sets repeated, which must block the switch even for F11 and Alt+Return.
const SwitchCase kSwitchCases[] = {
    {"f11", {0x44, 0, false, false}, true},
    {"alt return", {0x28, '\r', true, false}, true},
    {"alt keypad enter", {0x58, '\r', true, false}, true},
    {"f11 held", {0x44, 0, false, false, true}, false},
    {"alt return held", {0x28, '\r', true, false, true}, false},
    {"return", {0x28, '\r', false, false}, false},
    {"keypad enter", {0x58, '\r', false, false}, false},
    {"super f11", {0x44, 0, false, true}, false},
    {"super alt return", {0x28, '\r', true, true}, false},
    {"f10", {0x43, 0, false, false}, false},
    {"f12", {0x45, 0, false, false}, false},
    {"alt space", {0x2C, ' ', true, false}, false},
};

TEST(HostKeys, F11AndAltEnterSwitchTheWindowModeOncePerPress)
{
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SwitchesWindowMode(c.key), c.switches);
        // Only switching cases are checked against GameKeyCode here; the first table covers the
        // rest.
        if (c.switches) {
            EXPECT_EQ(GameKeyCode(c.key), 0) << "and the game never sees it";
        }
    }
}

}  // namespace
