#pragma once
// The frame: clear, measure, run the current scene, present.

void StartFrameTimer();
// One frame; always 1 (the host would leave its loop on 0).
int RunFrame();
// Walks the frame-time ring back from `newest` to update fps and simFps.
void UpdateFrameRate(int newest);
