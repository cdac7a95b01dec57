#include "stage_check.h"

#include <array>

// The stage is flooded from the open bottom. A ball moves between neighbouring cells
// (a touch from a side or from above or below is what breaks a block); a block it
// can touch is broken and its cell opens. Grey never opens. Silver breaks only when
// touched from the cell above. An arrow cell lets a ball through but never against
// its arrow: a ball in an up arrow is sent upward, so it can neither leave that cell
// downward nor come into it from above.

namespace {

enum Move { Up, Down, Left, Right };
constexpr std::array<Move, 4> kMoves = {Up, Down, Left, Right};
constexpr int kRowStep[4] = {-1, 1, 0, 0};
constexpr int kColumnStep[4] = {0, 0, -1, 1};

Move Against(Move m) { return m == Up ? Down : m == Down ? Up : m == Left ? Right : Left; }

// Types 12..15 push up, down, left, right.
bool Opposes(int type, Move m) { return IsArrow(type) && Move(type - 12) == Against(m); }

struct Flood {
    const Stage& stage;
    std::array<bool, kCells> open{};  // holds a ball: empty, arrow or broken
    std::vector<int> pending{};

    // A ball moving by m arrives at the cell.
    void Enter(int cell, Move m)
    {
        const int t = stage.cells[cell];
        if (open[cell] || t == 5 || Opposes(t, m) || (t == 16 && m != Down))
            return;
        open[cell] = true;
        pending.push_back(cell);
    }

    void Run()
    {
        for (int column = 0; column < kColumns; ++column)
            Enter((kRows - 1) * kColumns + column, Up);
        while (!pending.empty()) {
            const int cell = pending.back();
            pending.pop_back();
            const int row = cell / kColumns, column = cell % kColumns;
            for (Move m : kMoves) {
                const int r = row + kRowStep[m], c = column + kColumnStep[m];
                if (r >= 0 && r < kRows && c >= 0 && c < kColumns && !Opposes(stage.cells[cell], m))
                    Enter(r * kColumns + c, m);
            }
        }
    }
};

}  // namespace

std::vector<GridCell> UnreachableBlocks(const Stage& stage)
{
    Flood flood{stage};
    flood.Run();
    std::vector<GridCell> blocked;
    for (int cell = 0; cell < kCells; ++cell)
        if (IsCounted(stage.cells[cell]) && !flood.open[cell])
            blocked.push_back({cell / kColumns, cell % kColumns});
    return blocked;
}

namespace {

constexpr int kGrey = 5, kLeftArrow = 14, kRightArrow = 15;

// Grey, or the wall beyond either side of the grid.
bool GreyOrWall(const Stage& stage, int row, int column)
{
    return column < 0 || column >= kColumns || stage.at(row, column) == kGrey;
}

// Empty, or a block that will break and leave the cell empty.
bool WillBeEmpty(int type) { return type == kEmptyCell || IsCounted(type); }

// A ball bounced between grey walls over grey loses its sideways speed and stops.
bool Notch(const Stage& stage, int row, int column)
{
    return WillBeEmpty(stage.at(row, column)) && stage.at(row + 1, column) == kGrey
           && GreyOrWall(stage, row, column - 1) && GreyOrWall(stage, row, column + 1);
}

// The arrow pushes a ball along its row until a wall or an arrow pushing back
// holds it, and grey under every cell of the way keeps it from falling out.
bool HoldsBallOnGrey(const Stage& stage, int row, int column)
{
    const int type = stage.at(row, column);
    if (type != kLeftArrow && type != kRightArrow)
        return false;
    const int step = type == kLeftArrow ? -1 : 1;
    const int pushBack = type == kLeftArrow ? kRightArrow : kLeftArrow;
    int c = column + step;
    for (; c >= 0 && c < kColumns && WillBeEmpty(stage.at(row, c)); c += step) {
        if (stage.at(row + 1, c) != kGrey)
            return false;
    }
    return c != column + step && (GreyOrWall(stage, row, c) || stage.at(row, c) == pushBack);
}

}  // namespace

std::vector<GridCell> RestingTraps(const Stage& stage)
{
    std::vector<GridCell> traps;
    for (int row = 0; row + 1 < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (Notch(stage, row, column) || HoldsBallOnGrey(stage, row, column))
                traps.push_back({row, column});
    return traps;
}

int CountedBlocks(const Stage& stage)
{
    int count = 0;
    for (int type : stage.cells)
        count += IsCounted(type);
    return count;
}
