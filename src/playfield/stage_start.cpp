/*
 * StartStage first resets the stage's play state and empties every cell. It then reads one pixel
 * per cell from the stage's tile of the "DATA" picture and maps its colour to a block type. Tiles
 * lie ten across, each 16 pixels wide and 27 tall, with a one-pixel margin. Each block found gets
 * its count toward clearing, its pieces laid out at rest, and its cover flags. Cells are scanned
 * row by row, left to right, so a new block only looks at its left and upper neighbours and sets
 * the matching flag on them as well. Everything is written into the shared game state.
 */
#include "playfield/playfield.h"

#include <cstdint>

#include "gfx/resource_picture.h"
#include "state/game_state.h"

namespace {

// Maps one 0xRRGGBB pixel colour to a block type.
struct TypeColor {
    uint32_t color;
    int32_t type;
};

// The picture's colours: the standard 16-colour table less purple, teal and white.
constexpr TypeColor kTypeColors[] = {
    {0x808000, 0},  {0xFFFF00, 1},  {0x0000FF, 2},  {0x808080, 5},  {0xFF0000, 6},  {0xFF00FF, 7},  {0x00FFFF, 9},
    {0x000000, 10}, {0x800000, 12}, {0x000080, 13}, {0x008000, 14}, {0x00FF00, 15}, {0xC0C0C0, 16},
};

// -1 for white and for any colour the picture should not hold: such a cell stays
// empty, so a damaged or missing picture gives an empty stage, never an
// unbreakable phantom block.
int32_t TypeOfColor(uint32_t color)
{
    // A linear search over the table; no colour appears twice, so at most one entry can match.
    for (const TypeColor& entry : kTypeColors) {
        if (entry.color == color)
            return entry.type;
    }
    return -1;
}

// The four arrow types, 12 to 15.
bool IsArrow(int32_t type) { return type >= 12 && type <= 15; }

// Grey (type 5) and the arrows are left out of blocksLeft. In the test row, 13 blocks count as 8.
bool IsCounted(int32_t type) { return type != 5 && !IsArrow(type); }

void ResetPlayState()
{
    StageState& stage = game.stage;
    stage.ballCount = 0;
    stage.ballSize = 8;
    stage.ballsLeft = 10;
    stage.bigBallTimer = 0;
    stage.smallBallTimer = 0;
    stage.reverseTimer = 0;
    stage.infiniteTimer = 0;
    stage.infiniteBalls = 0;
    // Only the current stage's time is cleared; the other stages' times are kept.
    game.run.stageTimes[game.run.stageIndex] = 0;
    stage.blocksLeft = 0;
    stage.shatterCount = 0;
    stage.itemCount = 0;
    stage.paddleHalfWidth = 6;
    game.phase = 0;
    game.subPhase = 0;
    stage.paddleX = 256;
    stage.paddleY = 440.0;
    stage.paddleSwing = 0.0;
    stage.paddleVy = 0.0;
    // Brings gravity back to the default and ends any reverse gravity.
    stage.gravity = kStageDefaultGravity;
}

// Piece p sits in column p % 8 and row p / 8 of a 4-pixel grid, inset 2 pixels into the block's 32
// by 16 cell. At row 3, column 0 that puts piece 0 at (18, 66).
void PlacePieces(Block& block, int row, int column)
{
    const double left = 16 + 32 * column;
    const double top = 16 + 16 * row;
    for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
        block.pieceAlive[piece] = 1;
        block.pieceX[piece] = left + 2 + 4 * (piece % 8);
        block.pieceY[piece] = top + 2 + 4 * (piece / 8);
        block.pieceVx[piece] = 0;
        block.pieceVy[piece] = 0;
    }
}

// Against the cells already scanned: the left neighbour, the cell above, the walls
// and the ceiling. Arrows neither take nor give cover.
void CoverWithScannedNeighbours(int row, int column)
{
    Block* blocks = game.stage.blocks;
    const int cell = kGridColumns * row + column;
    // A neighbour gives cover if it is not Empty and not an arrow.
    const auto covers = [](const Block& neighbour) { return neighbour.state != Empty && !IsArrow(neighbour.type); };
    if (column == 0) {
        blocks[cell].coverFlags |= CoverLeft;
    } else if (covers(blocks[cell - 1])) {
        blocks[cell].coverFlags |= CoverLeft;
        blocks[cell - 1].coverFlags |= CoverRight;
    }
    // The right neighbour has not been scanned yet. It will set this block's CoverRight when its
    // own turn comes.
    if (column == kGridColumns - 1)
        blocks[cell].coverFlags |= CoverRight;
    if (row == 0) {
        blocks[cell].coverFlags |= CoverTop;
    } else if (covers(blocks[cell - kGridColumns])) {
        blocks[cell].coverFlags |= CoverTop;
        blocks[cell - kGridColumns].coverFlags |= CoverBottom;
    }
}

}  // namespace

void StartStage()
{
    ResetPlayState();
    // This clearing is needed. Cells with a colour outside the table are skipped, so without it
    // they would keep the previous stage's blocks. coverFlags is only ORed into afterwards, so it
    // must also start from zero.
    for (Block& block : game.stage.blocks) {
        block.state = Empty;
        block.type = kNoBlockType;
        block.coverFlags = 0;
    }
    ResourcePicture picture = OpenResourcePicture("DATA");
    const int stage = game.run.stageIndex;
    // For stage 23, the tile begins at pixel (49, 55): 16 * 3 + 1 and 27 * 2 + 1.
    const int originX = 16 * (stage % 10) + 1;
    const int originY = 27 * (stage / 10) + 1;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int32_t type = TypeOfColor(PicturePixel(picture, originX + column, originY + row));
            // A colour outside the table leaves the cell Empty, with type kNoBlockType.
            if (type < 0)
                continue;
            Block& block = game.stage.blocks[kGridColumns * row + column];
            block.type = type;
            if (IsCounted(type))
                game.stage.blocksLeft += 1;
            block.state = Solid;
            PlacePieces(block, row, column);
            // Arrows get no cover here, and covers() rejects them as neighbours, so they neither
            // take cover nor give it.
            if (!IsArrow(type))
                CoverWithScannedNeighbours(row, column);
        }
    }
    CloseResourcePicture(picture);
}
