#pragma once
// A simple scripted player for the headless loop: it follows the lowest falling
// ball with the paddle, swings the bounce toward one block after another, and
// launches a ball whenever none is in play, or when nothing has broken for a while.
#include <cstdint>

struct ScriptedPlayer {
    int launched = 0;  // balls the player put into play
    int released = 0;  // balls red and cyan blocks put into play
    int lost = 0;      // balls that fell out at the bottom
    int stalls = 0;    // launches with balls in play that had broken nothing for a while
    // What the player keeps in mind.
    int bounces = 0;  // picks the next block to aim at
    int lastBlocksLeft = -1;
    uint32_t sinceProgressMs = 0;
};

// Moves the mouse, maybe right-clicks, and runs one loop pass of frameMs;
// false once the loop has ended.
bool PlayFrame(ScriptedPlayer& player, uint32_t frameMs = 16);
