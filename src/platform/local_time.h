#pragma once
// The machine's wall clock in the host's form, for the backends that show the
// player's own date and time (the headless one scripts its own).
#include "platform/host.h"

LocalTime SystemLocalTime();
