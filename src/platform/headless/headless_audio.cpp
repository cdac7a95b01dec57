// The headless audio output and the sound fault switches.
#include <string>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/headless/headless_sound.h"
#include "platform/sound_device.h"
#include "platform/sound_timer.h"

namespace {

// A scripted answer for one sound set-up step: times 0 lets the step succeed, a positive count is
// used up one run at a time, and a negative count never runs out.
struct StepFault {
    int32_t result = 0;
    int times = 0;
};

std::vector<std::string> hiddenModules;
std::vector<std::string> hiddenFunctions;  // "module!function"
// One slot per SoundStep, indexed by the enum's integer value and sized by SoundStep::Count.
StepFault stepFaults[static_cast<int>(SoundStep::Count)];
int audioOpen = 0;
bool timerThreads = false;
PcmFormat audioFormat = {};

bool Listed(const std::vector<std::string>& list, const std::string& name)
{
    for (const std::string& entry : list) {
        if (entry == name)
            return true;
    }
    return false;
}

}  // namespace

void HeadlessResetSoundFaults()
{
    hiddenModules.clear();
    hiddenFunctions.clear();
    for (StepFault& fault : stepFaults)
        fault = StepFault{};
    timerThreads = false;
}

void HeadlessHideModule(const char* module) { hiddenModules.emplace_back(module); }

void HeadlessHideFunction(const char* module, const char* function)
{
    hiddenFunctions.push_back(std::string(module) + "!" + function);
}

void HeadlessFailSoundStep(SoundStep step, int32_t result, int times)
{
    stepFaults[static_cast<int>(step)] = StepFault{result, times};
}

int HeadlessAudioOpen() { return audioOpen; }

PcmFormat HeadlessAudioFormat() { return audioFormat; }

std::vector<uint8_t> HeadlessPullAudio(uint32_t bytes)
{
    // The buffer starts as silence before mixing: 8-bit samples are unsigned with their midpoint
    // at 128, wider ones signed with silence at 0.
    std::vector<uint8_t> out(bytes, audioFormat.bitsPerSample == 8 ? 128 : 0);
    MixSoundOutput(out.data(), bytes);
    return out;
}

void HeadlessFireTimers() { FireTimerEvents(); }

void HeadlessUseTimerThreads(bool threads) { timerThreads = threads; }

int OpenBackendAudio()
{
    // Hiding dsound.dll fails the open and leaves audioOpen as it was.
    if (Listed(hiddenModules, "dsound.dll"))
        return 0;
    audioOpen = 1;
    return 1;
}

int StartBackendAudio(const PcmFormat& format)
{
    audioFormat = format;
    return 1;
}

void CloseBackendAudio() { audioOpen = 0; }

int BackendModuleMissing(const char* module) { return Listed(hiddenModules, module); }

int BackendFunctionMissing(const char* module, const char* function)
{
    return Listed(hiddenFunctions, std::string(module) + "!" + function);
}

int32_t BackendSoundStepResult(SoundStep step)
{
    StepFault& fault = stepFaults[static_cast<int>(step)];
    // Example: failing a step with result E and times 2 answers E twice, then times is 0 and the
    // step returns 0; with -1 the count is never decremented, so E comes back on every run.
    if (fault.times == 0)
        return 0;
    if (fault.times > 0)
        --fault.times;
    return fault.result;
}

int BackendTimersOnThreads() { return timerThreads; }
