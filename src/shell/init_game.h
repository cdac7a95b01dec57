#pragma once

// Loads the game's data once, in the second frame of the loading screen.
void InitGame();
