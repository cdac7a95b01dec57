#pragma once
// The two ways presenting converts indices to pixels, for ConvertToXrgb and its
// tests: vector instructions where the processor has them, table look-ups else.
#include <cstdint>

#include "platform/display_device.h"

// Converts the leading columns of every row that fit whole vectors; returns how
// many columns that was (0 where the processor lacks the instructions).
int ConvertColumnsWithVectors(const Surface& frame, const DisplayPalette& palette, uint32_t* out, int outPitchPixels);
// Converts columns firstColumn.. of every row, two pixels per look-up.
void ConvertColumns(const Surface& frame, const DisplayPalette& palette, uint32_t* out, int outPitchPixels,
                    int firstColumn);
