/*
 * Defines the one global GameState that the whole game reads and writes.
 */
#include "shell/game_state.h"

GameState game;
