// Sonara set-up and shut-down. Set-up loads its platform functions at run time
// and stops at the first failing step with one message box; the box shuts the
// library down first, so it is never left half set up.
#include "sound/sonara.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/host.h"
#include "sound/sonara_state.h"

// Library state shared by every Sonara call. SonaraInit fills it one step at a time.
// SonaraShutdown undoes each step whose field is set, so it also cleans up after a set-up that
// stopped partway.
SonaraState sonara = {};

namespace {

// Limits how many times EnumerateDevices asks a failing driver again.
constexpr int kEnumerateAttempts = 100;

// TableFunction reads these by index, so the order must match kTimeGetDevCaps, kTimeBeginPeriod
// and the other indexes.
const char* const kWinmmNames[] = {"timeGetTime",    "timeBeginPeriod", "timeEndPeriod",
                                   "timeGetDevCaps", "timeSetEvent",    "timeKillEvent",
                                   "joyGetNumDevs",  "joyGetPos",       "joyGetPosEx"};
const char* const kOle32Names[] = {"CoInitialize", "CoUninitialize", "CoCreateInstance"};

// The format attribute lets the compiler check each message's format string against its arguments.
int SonaraError(const char* message, ...) __attribute__((format(printf, 1, 2)));

// Text longer than 128 characters is cut. It returns 0, so SonaraInit can return its result
// directly as a failure.
int SonaraError(const char* message, ...)
{
    char text[128];
    va_list args;
    va_start(args, message);
    std::vsnprintf(text, sizeof text, message, args);
    va_end(args);
    SonaraShutdown();
    ShowMessageBox(text, "Sonara Error");
    return 0;
}

// A driver that fails other than by refusing is asked again, but not forever.
int32_t EnumerateDevices(DirectSoundEnumerateFunction enumerate)
{
    // If all 100 attempts fail, the last failure is what gets returned.
    int32_t result = kSoundFail;
    for (int attempt = 0; attempt < kEnumerateAttempts; ++attempt) {
        result = enumerate(AddSoundDevice, nullptr);
        // Success (any non-negative result) or an invalid-argument refusal ends the loop at once;
        // every other failure is retried.
        if (result >= 0 || result == kSoundInvalidArg)
            return result;
    }
    return result;
}

int CreatePrimaryBuffer()
{
    // Returns 0 when a primary buffer already exists or there is no device to make one on.
    if (sonara.primary != nullptr || sonara.device == nullptr)
        return 0;
    SoundBufferDesc desc = {sizeof(SoundBufferDesc), kBufferPrimary | kBufferCtrlVolume, 0, 0, nullptr};
    if (CreateSoundBuffer(sonara.device, &desc, &sonara.primary) < 0)
        return 0;
    PcmFormat format = {};
    format.formatTag = 1;
    format.channels = static_cast<uint16_t>(sonara.channels);
    format.samplesPerSecond = sonara.samplesPerSecond;
    format.bitsPerSample = static_cast<uint16_t>(sonara.bitsPerSample);
    // Bytes per sample frame: 1 for 8-bit mono, giving 22050 bytes per second at 22050 Hz. 16-bit
    // stereo would give 4.
    format.blockAlign = static_cast<uint16_t>(sonara.channels * sonara.bitsPerSample / 8);
    format.averageBytesPerSecond = sonara.samplesPerSecond * format.blockAlign;
    // A refused format releases the new buffer, so a failed call leaves primary null, as it was
    // before.
    if (SetBufferFormat(sonara.primary, &format) < 0) {
        ReleaseBuffer(sonara.primary);
        sonara.primary = nullptr;
        return 0;
    }
    // Stores the format the buffer actually took in actualFormat. Success requires the read-back
    // to succeed too.
    return GetBufferFormat(sonara.primary, &sonara.actualFormat, sizeof(PcmFormat), nullptr) >= 0;
}

}  // namespace

// Enumeration callback: each call adds one device, keeping a guid only when one is given.
// Returning 0 once the table is full asks for no more devices; 1 asks for the next.
int AddSoundDevice(const SoundGuid* guid, const char* description, const char*, void*)
{
    if (sonara.deviceCount >= kMaxDevices)
        return 0;
    DeviceEntry& entry = sonara.devices[sonara.deviceCount];
    if (guid != nullptr)
        entry.guid = *guid;
    // A longer description is cut to fit its entry.
    std::snprintf(entry.description, sizeof entry.description, "%s", description ? description : "");
    ++sonara.deviceCount;
    return 1;
}

// Both tables start unloaded with no references. LoadFunctionTable fills their function slots on
// first use.
FunctionTable winmmTable = {"winmm.dll", kWinmmNames, kWinmmFunctions, nullptr, 0, {}};
FunctionTable ole32Table = {"ole32.dll", kOle32Names, kOle32Functions, nullptr, 0, {}};

// Counts references. Loading an already loaded table only adds one. A first load resolves every
// name; if any name is missing, it frees the module and returns 0 with the table still unloaded.
int LoadFunctionTable(FunctionTable* table)
{
    if (table->module != nullptr)
        return ++table->references;
    table->references = 0;
    table->module = LoadModule(table->moduleName);
    if (table->module == nullptr)
        return 0;
    for (int i = 0; i < table->count; ++i) {
        table->functions[i] = GetModuleFunction(table->module, table->names[i]);
        if (table->functions[i] == nullptr) {
            FreeModule(table->module);
            table->module = nullptr;
            return 0;
        }
    }
    return ++table->references;
}

int ReleaseFunctionTable(FunctionTable* table)
{
    if (table->module == nullptr)
        return table->references;
    // Post-decrement: the module is freed when the count falls from 1 to 0. A table that is not
    // loaded returns its count unchanged.
    if (table->references-- == 1) {
        FreeModule(table->module);
        table->module = nullptr;
    }
    return table->references;
}

// Global focus adds one flag to every sample buffer made after it is set.
uint32_t SampleBufferFlags() { return kSampleFlags | (sonara.globalFocus ? kBufferGlobalFocus : 0); }

int SonaraInit(uint32_t samplesPerSecond, uint32_t bitsPerSample, uint32_t channels, uint32_t slotCount)
{
    // A call while a device exists returns 0 and leaves the running set-up as it is.
    if (sonara.device != nullptr)
        return 0;
    if (!LoadFunctionTable(&winmmTable))
        return SonaraError("GetFunction Failed (WINMM.DLL)");
    // Each flag is set just after its step succeeds, so the SonaraShutdown inside SonaraError
    // releases only what was acquired.
    sonara.winmmLoaded = 1;
    if (!LoadFunctionTable(&ole32Table))
        return SonaraError("GetFunction Failed (OLE32.DLL)");
    sonara.ole32Loaded = 1;
    sonara.soundModule = LoadModule("dsound.dll");
    if (sonara.soundModule == nullptr)
        return SonaraError("LoadLibrary Failed (DSOUND.DLL)");
    auto enumerate =
        reinterpret_cast<DirectSoundEnumerateFunction>(GetModuleFunction(sonara.soundModule, "DirectSoundEnumerateA"));
    if (enumerate == nullptr)
        return SonaraError("GetProcAddress Failed (DSOUND.DLL - DirectSoundEnumerate)");
    if (EnumerateDevices(enumerate) < 0)
        return SonaraError("Enumerate Driver Failed");

    int32_t com = TableFunction<CoInitializeFunction>(ole32Table, kCoInitialize)(nullptr);
    // kSoundFalse also counts as success; CoInitialize reports it when COM was already set up on
    // this thread.
    if (com != kSoundOk && com != kSoundFalse)
        return SonaraError("CoInitialize Failed");
    sonara.comInitialized = 1;
    auto create = TableFunction<CoCreateInstanceFunction>(ole32Table, kCoCreateInstance);
    if (create(&kClassDirectSound, nullptr, kClassContextAll, &kInterfaceDirectSound,
               reinterpret_cast<void**>(&sonara.device))
        < 0)
        return SonaraError("Get IDirectSound Interface Failed");
    // The device is initialized with the guid of the first enumerated entry.
    if (InitializeSoundDevice(sonara.device, &sonara.devices[0].guid) < 0)
        return SonaraError("IDirectSound Initialize Failed");
    if (SetSoundCooperativeLevel(sonara.device, nullptr, kCooperativePriority) < 0)
        return SonaraError("Set CooperativeLevel Failed");

    // These are stored before CreatePrimaryBuffer because it builds the PCM format from them.
    sonara.samplesPerSecond = samplesPerSecond;
    sonara.bitsPerSample = bitsPerSample;
    sonara.channels = channels;
    if (!CreatePrimaryBuffer())
        return SonaraError("Create PrimaryBuffer Failed");
    sonara.slots = static_cast<SoundSlot*>(AllocateSoundMemory(sizeof(SoundSlot) * slotCount));
    if (sonara.slots == nullptr)
        return SonaraError("Get SampleLibraryMemory Failed");
    // Slots start zeroed. slotCount is set only at the very end, after the last step that can
    // fail.
    std::memset(sonara.slots, 0, sizeof(SoundSlot) * slotCount);

    TableFunction<TimeGetDevCapsFunction>(winmmTable, kTimeGetDevCaps)(&sonara.timerCaps, sizeof(TimerCaps));
    // If timeBeginPeriod fails, timerPeriod stays 0. Shutdown then skips timeEndPeriod, and the
    // set-up still succeeds.
    if (TableFunction<TimeBeginPeriodFunction>(winmmTable, kTimeBeginPeriod)(sonara.timerCaps.periodMin) == 0)
        sonara.timerPeriod = sonara.timerCaps.periodMin;
    sonara.slotCount = slotCount;
    return 1;
}

void SonaraShutdown()
{
    // Teardown roughly reverses SonaraInit. The function tables go last because timeEndPeriod and
    // CoUninitialize are called through them.
    if (sonara.timerPeriod != 0) {
        TableFunction<TimeEndPeriodFunction>(winmmTable, kTimeEndPeriod)(sonara.timerPeriod);
        sonara.timerPeriod = 0;
        sonara.timerCaps = TimerCaps{};
    }
    SonaraCloseStream();
    SonaraReleaseAllSamples();
    FreeSoundMemory(sonara.slots);
    sonara.slots = nullptr;
    sonara.slotCount = 0;
    sonara.globalFocus = 0;
    if (sonara.primary != nullptr) {
        ReleaseBuffer(sonara.primary);
        sonara.primary = nullptr;
    }
    if (sonara.device != nullptr) {
        ReleaseSoundDevice(sonara.device);
        sonara.device = nullptr;
    }
    if (sonara.soundModule != nullptr) {
        FreeModule(sonara.soundModule);
        sonara.soundModule = nullptr;
    }
    // Each flag is cleared before its release, so a second shutdown never uninitializes COM or
    // releases a table again.
    if (sonara.comInitialized) {
        sonara.comInitialized = 0;
        TableFunction<CoUninitializeFunction>(ole32Table, kCoUninitialize)();
    }
    if (sonara.winmmLoaded) {
        sonara.winmmLoaded = 0;
        ReleaseFunctionTable(&winmmTable);
    }
    if (sonara.ole32Loaded) {
        sonara.ole32Loaded = 0;
        ReleaseFunctionTable(&ole32Table);
    }
}

int SonaraGetVersion() { return 352; }

int SonaraSetMasterVolume(int32_t volume)
{
    // Without a primary buffer this returns 0. Otherwise it returns 1 whatever the buffer's volume
    // call reports.
    if (sonara.primary == nullptr)
        return 0;
    SetBufferVolume(sonara.primary, volume);
    return 1;
}

int32_t SonaraGetMasterVolume()
{
    // With no primary buffer this returns 1, a value that cannot be a buffer volume, since those
    // are never above 0.
    int32_t volume = 1;
    if (sonara.primary != nullptr)
        GetBufferVolume(sonara.primary, &volume);
    return volume;
}

int SonaraSetGlobalFocus(int focus)
{
    if (sonara.device == nullptr)
        return 0;
    // Buffers made earlier keep the flags they were created with, so samples and the stream are
    // released. The new focus then applies to the buffers made afterwards.
    SonaraReleaseAllSamples();
    SonaraCloseStream();
    sonara.globalFocus = focus;
    return 1;
}
