#pragma once
// A block still standing that the stage's end waits for: not grey, not an arrow.
#include "state/playfield_records.h"

inline bool StandingCounted(const Block& block)
{
    return block.state == Solid && block.type != 5 && (block.type < 12 || block.type > 15);
}
