#pragma once
// What each scene does in a frame: its timed phase changes, then its screen and
// the panels shown over it.
#include <cstdint>

void RunSceneWork(int32_t dt);
