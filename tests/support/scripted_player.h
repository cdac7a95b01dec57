#pragma once
// A simple scripted player for the headless loop: it follows the lowest falling
// ball with the paddle, nudges the bounce toward the blocks left, and launches a
// ball whenever none is in play and it still has one.
#include <cstdint>

struct PlayerTally {
    int launched = 0;  // balls the player put into play
    int released = 0;  // balls red and cyan blocks put into play
    int lost = 0;      // balls that fell out at the bottom
};

// Moves the mouse, maybe right-clicks, and runs one loop pass of frameMs;
// false once the loop has ended.
bool PlayFrame(PlayerTally& tally, uint32_t frameMs = 16);
