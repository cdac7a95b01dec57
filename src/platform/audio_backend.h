#pragma once
// What the sound device and the run-time modules ask of the backend linked into
// the program: an audio output that pulls from the mixer, and the faults the
// headless backend can inject. Game code never includes this.
#include <cstdint>

#include "platform/sound_device.h"

// Set-up steps of the sound device that a backend can make fail.
enum class SoundStep : int {
    Enumerate,
    CoInitialize,
    CreateInstance,
    Initialize,
    CooperativeLevel,
    CreatePrimaryBuffer,
    SetPrimaryFormat,
    CreateBuffer,
    Allocate,
    Count,
};

// 0 when there is no audio device: the module "dsound.dll" is then unavailable.
int OpenBackendAudio();
// Plays at the primary buffer's format, pulling with MixSoundOutput from the
// backend's own thread (or on demand for tests).
int StartBackendAudio(const PcmFormat& format);
void CloseBackendAudio();

int BackendModuleMissing(const char* module);
int BackendFunctionMissing(const char* module, const char* function);
// 0, or the failure code the step returns this time.
int32_t BackendSoundStepResult(SoundStep step);
// 1: multimedia timer events run on their own threads; 0: only when a test fires them.
int BackendTimersOnThreads();
