#pragma once
// The game's host: start-up, the message loop and the window procedure.
#include "platform/host.h"

// Start-up, the loop and shut-down; the result is the process exit code.
int GameMain();
// Start-up up to the loop: -1 when the loop should run, else the exit code.
int StartGame();
// One pass of the message loop: every waiting message, then one frame.
// 0 when the loop has ended, with the exit code in *exitCode.
int RunLoopPass(int* exitCode);
void WindowProc(const HostMessage& message);
