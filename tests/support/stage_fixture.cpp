/*
 * Builds a 4-bit stage sheet bitmap from text rows and puts a game straight into Play on one
 * stage. StageSheet finds each pixel's stage tile and cell from the frame grid and colours it
 * through ColorIndexOf; PlayStage installs that sheet as the DATA bitmap resource before
 * PlayShippedStage goes from the title through StartStage into Play.
 */
#include "support/stage_fixture.h"

#include "platform/headless/headless.h"
#include "playfield/playfield.h"
#include "state/game_state.h"
#include "support/bitmap_fixture.h"

namespace {

// The standard 16-colour table of the stage picture.
constexpr uint32_t kStandardColors[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr int kWhiteIndex = 15;

// Returns an index into kStandardColors; any character not listed, '.' included, gives white, the
// empty cell.
int ColorIndexOf(char cell)
{
    switch (cell) {
    case '0': return 3;
    case '1': return 11;
    case '2': return 12;
    case '5': return 8;
    case '6': return 9;
    case '7': return 13;
    case '9': return 14;
    case 'A': return 0;
    case 'S': return 7;
    case '^': return 1;
    case 'v': return 4;
    case '<': return 2;
    case '>': return 10;
    case 'P': return 5;
    default: return kWhiteIndex;
    }
}

}  // namespace

std::vector<uint8_t> StageSheet(const std::map<int, StageRows>& stages)
{
    const auto pixel = [&stages](int x, int y) {
        // The frame lines are black, which would read as repellers.
        if (x % 16 == 0 || y % 27 == 0)
            return 0;
        // Each stage is a 16 x 27 pixel tile with a one-pixel frame, ten tiles to a row, so 161 =
        // 10 * 16 + 1 and 136 = 5 * 27 + 1. Pixel (35, 30) is stage 10 * 1 + 2 = 12, row 2, column
        // 2.
        const int stage = 10 * (y / 27) + x / 16;
        const int row = y % 27 - 1, column = x % 16 - 1;
        const auto found = stages.find(stage);
        if (found == stages.end() || row >= static_cast<int>(found->second.size()))
            return kWhiteIndex;
        const std::string& line = found->second[row];
        return column < static_cast<int>(line.size()) ? ColorIndexOf(line[column]) : kWhiteIndex;
    };
    return MakeBitmap(BitmapShape{161, 136, 4, true, true, 16, kStandardColors}, pixel);
}

void StageGame::PlayStage(const StageRows& rows, int stage)
{
    HeadlessSetResource("DATA", ResourceType::Bitmap, StageSheet({{stage, rows}}));
    PlayShippedStage(stage);
}

void StageGame::PlayShippedStage(int stage)
{
    // stageIndex is set before StartStage is called, and the scene is forced to Play after it.
    StartAtTitle();
    game.run.stageIndex = stage;
    StartStage();
    game.scene = Play;
}

Block& StageGame::BlockAt(int row, int column) { return game.stage.blocks[Cell(row, column)]; }

void StageGame::AddBall(double x, double y, double vx, double vy, int size)
{
    // Uses the slot at ballCount and moves the count on by one.
    game.stage.balls[game.stage.ballCount++] = Ball{x, y, vx, vy, size};
}
