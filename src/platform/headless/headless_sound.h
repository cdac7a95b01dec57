#pragma once
// The headless audio output for tests: mixed samples pulled on demand, the timer
// fired by hand, and switches that make modules, functions or set-up steps fail.
#include <cstdint>
#include <vector>

#include "platform/audio_backend.h"

// Clears every switch (timers back to by hand); the output stays as it was.
void HeadlessResetSoundFaults();
void HeadlessHideModule(const char* module);  // "dsound.dll" = no audio device
void HeadlessHideFunction(const char* module, const char* function);
// The step returns `result` the next `times` times it runs (-1: always).
void HeadlessFailSoundStep(SoundStep step, int32_t result, int times = -1);

int HeadlessAudioOpen();          // 1 between open and close
PcmFormat HeadlessAudioFormat();  // the format last started
std::vector<uint8_t> HeadlessPullAudio(uint32_t bytes);
// Runs every live multimedia timer event once, as if its period had passed.
void HeadlessFireTimers();
// Timer events started afterwards run on their own threads, as in the game.
void HeadlessUseTimerThreads(bool threads);
