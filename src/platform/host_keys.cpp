/*
 * Maps a reported key press to the code the game receives and decides whether it toggles the
 * window mode. BelongsToWindowSystem first withholds presses made with Alt or Super held, plus the
 * menu, Super, F11 and Print Screen keys. GameKeyCode then upper-cases letters, passes other ASCII
 * through and puts keys that type nothing above 0x100.
 */
#include "platform/host_keys.h"

namespace {

// USB HID usages of the keyboard page.
constexpr int32_t kUsageReturn = 0x28;
constexpr int32_t kUsageF10 = 0x43;
constexpr int32_t kUsageF11 = 0x44;
constexpr int32_t kUsagePrintScreen = 0x46;
constexpr int32_t kUsageKeypadEnter = 0x58;
constexpr int32_t kUsageLeftAlt = 0xE2;
constexpr int32_t kUsageLeftSuper = 0xE3;
constexpr int32_t kUsageRightAlt = 0xE6;
constexpr int32_t kUsageRightSuper = 0xE7;

bool BelongsToWindowSystem(const KeyPress& key)
{
    if (key.altHeld || key.superHeld)
        return true;
    switch (key.usage) {
    case kUsageF10:
    case kUsageF11:
    case kUsagePrintScreen:
    case kUsageLeftAlt:
    case kUsageRightAlt:
    case kUsageLeftSuper:
    case kUsageRightSuper: return true;
    default: return false;
    }
}

}  // namespace

int32_t GameKeyCode(const KeyPress& key)
{
    if (BelongsToWindowSystem(key))
        return 0;
    if (key.character >= 'a' && key.character <= 'z')
        return key.character - 'a' + 'A';
    // Example: Shift alone types nothing, so it becomes 0x100 + 0xE1 = 0x1E1, a value no ASCII
    // character can reach.
    if (key.character > 0 && key.character < 128)
        return key.character;
    // Keys that type nothing still count; keep them apart from the characters.
    return 0x100 + key.usage;
}

bool SwitchesWindowMode(const KeyPress& key)
{
    if (key.repeated || key.superHeld)
        return false;
    // F11 switches only without Alt, while Return and keypad Enter switch only with Alt.
    if (key.usage == kUsageF11)
        return !key.altHeld;
    return key.altHeld && (key.usage == kUsageReturn || key.usage == kUsageKeypadEnter);
}
