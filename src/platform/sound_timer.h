#pragma once
// The multimedia timer behind "winmm.dll": periodic events on threads of the
// platform layer, or fired by hand where the backend runs no timer threads.
#include <cstdint>

#include "platform/sound_modules.h"

uint32_t StartTimerEvent(uint32_t delay, TimerCallback callback, uintptr_t user);
// 0 when the event was running. An event may kill itself from its own callback.
uint32_t KillTimerEvent(uint32_t timerId);
// Runs the callback of every live event once, on the caller's thread.
void FireTimerEvents();
int LiveTimerEventCount();
