#include "platform/host_keys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    KeyPress key;
    int32_t code;  // 0: the window system keeps it
};

// Usages: A 0x04, Esc 0x29, Tab 0x2B, Space 0x2C, F1 0x3A, F10 0x43, F11 0x44,
// Print Screen 0x46, left Shift 0xE1, left Alt 0xE2, left Super 0xE3, right Alt
// 0xE6, right Super 0xE7.
const KeyCase kCases[] = {
    {"letter", {0x04, 'a', false, false}, 'A'},    {"space", {0x2C, ' ', false, false}, ' '},
    {"escape", {0x29, 27, false, false}, 27},      {"shift alone", {0xE1, 0, false, false}, 0x100 + 0xE1},
    {"f1", {0x3A, 0, false, false}, 0x100 + 0x3A}, {"f11", {0x44, 0, false, false}, 0x100 + 0x44},
    {"f10", {0x43, 0, false, false}, 0},           {"left alt", {0xE2, 0, true, false}, 0},
    {"right alt", {0xE6, 0, false, false}, 0},     {"alt tab", {0x2B, '\t', true, false}, 0},
    {"alt escape", {0x29, 27, true, false}, 0},    {"alt letter", {0x04, 'a', true, false}, 0},
    {"left super", {0xE3, 0, false, true}, 0},     {"right super", {0xE7, 0, false, false}, 0},
    {"super letter", {0x04, 'a', false, true}, 0}, {"print screen", {0x46, 0, false, false}, 0},
};

TEST(HostKeys, OnlyOrdinaryPressesReachTheGame)
{
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameKeyCode(c.key), c.code);
    }
}

}  // namespace
