#pragma once
// Inside the platform layer: the window's message queue, which a pass fills.
#include <deque>

#include "platform/host.h"

std::deque<HostMessage>& HostMessageQueue();
int HostWindowOpen();
