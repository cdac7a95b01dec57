#pragma once
// The stages as text: one character per cell, 26 rows of 15 under a heading each.
//
//   == 07 Stairway
//   ...............      (26 rows; blank lines may stand between stages)
//
// Everything before the first heading is free text for the reader.
#include <array>
#include <string>
#include <vector>

constexpr int kColumns = 15;
constexpr int kRows = 26;
constexpr int kCells = kColumns * kRows;
constexpr int kStageCount = 50;
constexpr int kEmptyCell = -1;

struct Stage {
    std::string name;
    int line = 0;                     // of the heading, for messages
    std::array<int, kCells> cells{};  // block type, or kEmptyCell

    int at(int row, int column) const { return cells[row * kColumns + column]; }
};

// One entry of the legend: what a character stands for and how it is stored.
struct CellKind {
    char symbol;
    int type;          // block type, or kEmptyCell
    int colour;        // index into the 16-colour table of the picture
    const char* name;  // for messages
};

// The legend, empty cell first.
const std::vector<CellKind>& Legend();
const CellKind* KindOfType(int type);

// Counted blocks must be broken to clear a stage; grey and the arrows are not.
bool IsCounted(int type);
bool IsArrow(int type);

// "07" for stage 7, as headings and messages write it.
std::string StageNumber(int number);

// Reads `count` stages from the text. Returns 1, or 0 with a message that names the
// line ("12: row has 14 cells, expected 15").
int ParseStages(const std::string& text, int count, std::vector<Stage>* stages, std::string* error);
// Reads the 50 stages of a file; a message then starts with the file name.
int ReadStageFile(const std::string& path, std::vector<Stage>* stages, std::string* error);
