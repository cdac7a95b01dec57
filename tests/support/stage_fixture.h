#pragma once
// Stage pictures written as text, one character a cell, and a game put into play
// on one of them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/headless_game.h"

// Rows from the top; missing rows and columns are empty. Characters: '.' empty,
// '0' '1' '2' '5' '6' '7' '9' those block types, 'A' a repeller (10), 'S' a
// top-only block (16), '^' 'v' '<' '>' the arrows (12..15), 'P' purple, a colour
// that no stage uses.
using StageRows = std::vector<std::string>;

// The 161 x 136 stage sheet with these stages (by index) and every other stage empty.
std::vector<uint8_t> StageSheet(const std::map<int, StageRows>& stages);

class StageGame : public HeadlessGame {
protected:
    // From the title straight into Play on stage `stage` of a sheet holding `rows`.
    void PlayStage(const StageRows& rows, int stage = 0);
    // From the title straight into Play on a stage of the game's own picture.
    void PlayShippedStage(int stage);
    // The cell index of row r, column c, and its block.
    static int Cell(int row, int column) { return 15 * row + column; }
    static Block& BlockAt(int row, int column);
    // Puts a ball into play as it stands.
    static void AddBall(double x, double y, double vx, double vy, int size = 8);
};
