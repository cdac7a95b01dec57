#pragma once
// Sonara's own state, shared by its files: the device, the slots and the
// run-time function tables.
#include <cstdint>

#include "platform/sound_device.h"
#include "platform/sound_modules.h"
#include "sound/wave.h"

constexpr int kMaxDevices = 10;
constexpr uint32_t kSampleFlags =
    kBufferCtrlFrequency | kBufferCtrlPan | kBufferCtrlVolume | kBufferLocSoftware | kBufferGetCurrentPosition2;

struct SoundSlot {
    SoundBuffer* buffer;  // nullptr: empty slot
    char* fileName;       // samples loaded from a file only
    WaveInfo info;
};

struct DeviceEntry {
    SoundGuid guid;
    char description[256];
};

// Indices into the tables, in the order the functions are looked up.
enum WinmmFunction {
    kTimeGetTime,
    kTimeBeginPeriod,
    kTimeEndPeriod,
    kTimeGetDevCaps,
    kTimeSetEvent,
    kTimeKillEvent,
    kJoyGetNumDevs,
    kJoyGetPos,
    kJoyGetPosEx,
    kWinmmFunctions
};
enum Ole32Function { kCoInitialize, kCoUninitialize, kCoCreateInstance, kOle32Functions };

struct FunctionTable {
    const char* moduleName;
    const char* const* names;
    int count;
    RuntimeModule* module;
    int references;
    ModuleFunction functions[kWinmmFunctions];
};

struct SonaraState {
    RuntimeModule* soundModule;
    SoundDevice* device;  // set up while this exists
    SoundBuffer* primary;
    uint32_t samplesPerSecond, bitsPerSample, channels;
    PcmFormat actualFormat;
    DeviceEntry devices[kMaxDevices];
    uint32_t deviceCount;
    SoundSlot* slots;
    uint32_t slotCount;
    int globalFocus;
    TimerCaps timerCaps;
    uint32_t timerPeriod;  // 0: no period active
    int comInitialized, winmmLoaded, ole32Loaded;
};

extern SonaraState sonara;
extern FunctionTable winmmTable;
extern FunctionTable ole32Table;

// Reference-counted: the count after the call, 0 when loading failed.
int LoadFunctionTable(FunctionTable* table);
int ReleaseFunctionTable(FunctionTable* table);

template <typename F>
F TableFunction(const FunctionTable& table, int index)
{
    return reinterpret_cast<F>(table.functions[index]);
}

uint32_t SampleBufferFlags();
// The enumeration callback: keeps the first ten devices, descriptions cut to fit.
int AddSoundDevice(const SoundGuid* guid, const char* description, const char* module, void* context);
