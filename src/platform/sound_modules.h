#pragma once
// Run-time modules: "dsound.dll", "ole32.dll" and "winmm.dll" are answered by name
// from built-in tables, so the sound library loads its functions as it always has.
// The typedefs give each function's signature.
#include <cstdint>

#include "platform/sound_device.h"

struct RuntimeModule;
using ModuleFunction = void (*)();

// nullptr when the module is unavailable (for "dsound.dll": no audio device).
RuntimeModule* LoadModule(const char* name);
ModuleFunction GetModuleFunction(RuntimeModule* module, const char* name);
void FreeModule(RuntimeModule* module);
// How many loads of the module are not yet freed.
int ModuleReferenceCount(const char* name);

// "dsound.dll"
using DirectSoundEnumerateFunction = int32_t (*)(SoundDeviceCallback callback, void* context);

// "ole32.dll"
constexpr uint32_t kClassContextAll = 7;
extern const SoundGuid kClassDirectSound;
extern const SoundGuid kInterfaceDirectSound;
using CoInitializeFunction = int32_t (*)(void* reserved);
using CoUninitializeFunction = void (*)();
using CoCreateInstanceFunction = int32_t (*)(const SoundGuid* classId, void* outer, uint32_t context,
                                             const SoundGuid* interfaceId, void** object);

// "winmm.dll"
struct TimerCaps {
    uint32_t periodMin;
    uint32_t periodMax;
};
constexpr uint32_t kTimerPeriodic = 1;
using TimerCallback = void (*)(uint32_t timerId, uint32_t message, uintptr_t user, uintptr_t, uintptr_t);
using TimeGetTimeFunction = uint32_t (*)();
using TimeBeginPeriodFunction = uint32_t (*)(uint32_t period);
using TimeEndPeriodFunction = uint32_t (*)(uint32_t period);
using TimeGetDevCapsFunction = uint32_t (*)(TimerCaps* caps, uint32_t size);
using TimeSetEventFunction = uint32_t (*)(uint32_t delay, uint32_t resolution, TimerCallback callback, uintptr_t user,
                                          uint32_t flags);
using TimeKillEventFunction = uint32_t (*)(uint32_t timerId);
using JoyGetNumDevsFunction = uint32_t (*)();
using JoyGetPosFunction = uint32_t (*)(uint32_t joystickId, void* info);
using JoyGetPosExFunction = uint32_t (*)(uint32_t joystickId, void* info);
