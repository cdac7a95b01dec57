// The built-in module tables. "dsound.dll" is there only while the backend has an
// audio output; the others are always there unless a test hides them.
#include "platform/sound_modules.h"

#include <chrono>
#include <cstring>
#include <strings.h>

#include "platform/audio_backend.h"
#include "platform/journal_hooks.h"
#include "platform/sound_timer.h"

// Its index selects a row of kModules and of the reference counts.
struct RuntimeModule {
    int index;
};

const SoundGuid kClassDirectSound = {
    {0x00, 0x18, 0x64, 0x47, 0x4e, 0x3f, 0xcf, 0x11, 0x83, 0x2a, 0x00, 0xaa, 0x00, 0x74, 0x41, 0x53}};
const SoundGuid kInterfaceDirectSound = {
    {0x29, 0x84, 0x9c, 0x27, 0x9a, 0x2c, 0xcf, 0x11, 0x9c, 0x9d, 0x00, 0xaa, 0x00, 0x5b, 0x81, 0x34}};

namespace {

// CoCreateInstanceEntry returns these codes when its checks fail.
constexpr int32_t kComNotInitialized = static_cast<int32_t>(0x800401F0);
constexpr int32_t kClassNotRegistered = static_cast<int32_t>(0x80040154);
constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002);
constexpr uint32_t kTimerNoCando = 97;
constexpr uint32_t kJoystickUnplugged = 167;

// Counts initializations not yet undone. The first initialization returns kSoundOk and later ones
// kSoundFalse, and extra uninitializations stop at zero.
int comInitializations = 0;

int32_t CoInitializeEntry(void*)
{
    // A nonzero result from the journal for this step is returned before the count changes.
    if (int32_t result = SoundStepResult(SoundStep::CoInitialize))
        return result;
    return comInitializations++ == 0 ? kSoundOk : kSoundFalse;
}

void CoUninitializeEntry()
{
    if (comInitializations > 0)
        --comInitializations;
}

int32_t CoCreateInstanceEntry(const SoundGuid* classId, void*, uint32_t, const SoundGuid* interfaceId, void** object)
{
    if (object == nullptr || classId == nullptr || interfaceId == nullptr)
        return kSoundInvalidArg;
    *object = nullptr;
    if (comInitializations == 0)
        return kComNotInitialized;
    if (std::memcmp(classId, &kClassDirectSound, sizeof(SoundGuid)) != 0)
        return kClassNotRegistered;
    if (std::memcmp(interfaceId, &kInterfaceDirectSound, sizeof(SoundGuid)) != 0)
        return kNoInterface;
    if (int32_t result = SoundStepResult(SoundStep::CreateInstance))
        return result;
    return CreateSoundDevice(reinterpret_cast<SoundDevice**>(object));
}

uint32_t TimeGetTimeEntry()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Milliseconds of a monotonic clock, truncated to 32 bits, so the value wraps.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A zero period is refused; any other period is accepted and has no effect.
uint32_t TimePeriodEntry(uint32_t period) { return period == 0 ? kTimerNoCando : 0; }

uint32_t TimeGetDevCapsEntry(TimerCaps* caps, uint32_t size)
{
    if (caps == nullptr || size < sizeof(TimerCaps))
        return kTimerNoCando;
    *caps = TimerCaps{1, 1000000};
    return 0;
}

uint32_t TimeSetEventEntry(uint32_t delay, uint32_t, TimerCallback callback, uintptr_t user, uint32_t flags)
{
    if ((flags & kTimerPeriodic) == 0)
        return 0;  // the sound library only asks for periodic events
    return StartTimerEvent(delay, callback, user);
}

uint32_t JoyGetNumDevsEntry() { return 0; }

uint32_t JoyGetPosEntry(uint32_t, void*) { return kJoystickUnplugged; }

template <typename F>
ModuleFunction Entry(F function)
{
    // Every entry is stored as a plain function pointer, so a caller must cast it back to the
    // matching typedef before calling it.
    return reinterpret_cast<ModuleFunction>(function);
}

struct NamedFunction {
    const char* name;
    ModuleFunction function;
};

struct ModuleTable {
    const char* name;
    // Unused slots are zero, with a null name, which GetModuleFunction skips.
    NamedFunction functions[9];
};

const ModuleTable kModules[] = {
    {"dsound.dll", {{"DirectSoundEnumerateA", Entry(&EnumerateSoundDevices)}}},
    {"ole32.dll",
     {{"CoInitialize", Entry(&CoInitializeEntry)},
      {"CoUninitialize", Entry(&CoUninitializeEntry)},
      {"CoCreateInstance", Entry(&CoCreateInstanceEntry)}}},
    {"winmm.dll",
     {{"timeGetTime", Entry(&TimeGetTimeEntry)},
      {"timeBeginPeriod", Entry(&TimePeriodEntry)},
      {"timeEndPeriod", Entry(&TimePeriodEntry)},
      {"timeGetDevCaps", Entry(&TimeGetDevCapsEntry)},
      {"timeSetEvent", Entry(&TimeSetEventEntry)},
      {"timeKillEvent", Entry(&KillTimerEvent)},
      {"joyGetNumDevs", Entry(&JoyGetNumDevsEntry)},
      {"joyGetPos", Entry(&JoyGetPosEntry)},
      {"joyGetPosEx", Entry(&JoyGetPosEntry)}}},
};
constexpr int kModuleCount = sizeof kModules / sizeof kModules[0];

int moduleReferences[kModuleCount] = {};
// Each handle's index matches its row in kModules.
RuntimeModule moduleHandles[kModuleCount] = {{0}, {1}, {2}};

int FindModule(const char* name)
{
    // Module names match regardless of case; a null or unknown name gives -1.
    for (int i = 0; name != nullptr && i < kModuleCount; ++i) {
        if (strcasecmp(kModules[i].name, name) == 0)
            return i;
    }
    return -1;
}

// "dsound.dll" holds the audio output open while it is loaded.
bool IsSoundModule(int index) { return index == 0; }

}  // namespace

RuntimeModule* LoadModule(const char* name)
{
    int index = FindModule(name);
    // The second argument is true only for the sound module's first outstanding load.
    if (index < 0 || !ModuleAvailable(kModules[index].name, IsSoundModule(index) && moduleReferences[index] == 0))
        return nullptr;
    ++moduleReferences[index];
    return &moduleHandles[index];
}

ModuleFunction GetModuleFunction(RuntimeModule* module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    const ModuleTable& table = kModules[module->index];
    // Function names match exactly, unlike module names, and only after FunctionAvailable allows
    // the name.
    if (!FunctionAvailable(table.name, name))
        return nullptr;
    for (const NamedFunction& entry : table.functions) {
        if (entry.name != nullptr && std::strcmp(entry.name, name) == 0)
            return entry.function;
    }
    return nullptr;
}

void FreeModule(RuntimeModule* module)
{
    // A free with no outstanding load is ignored. The last free of the sound module closes the
    // backend audio.
    if (module == nullptr || moduleReferences[module->index] == 0)
        return;
    if (--moduleReferences[module->index] == 0 && IsSoundModule(module->index))
        CloseBackendAudio();
}

int ModuleReferenceCount(const char* name)
{
    int index = FindModule(name);
    return index < 0 ? 0 : moduleReferences[index];
}
