// Building a stage from its picture: types by colour, the count to clear, pieces,
// cover flags, and a restart that brings every block back.
#include <gtest/gtest.h>

#include "playfield/playfield.h"
#include "state/game_state.h"
#include "support/stage_fixture.h"

namespace {

class StageStart : public StageGame {};

TEST_F(StageStart, ReadsItsOwnStageOfTheSheetAndResetsThePlayState)
{
    // Its neighbours on the sheet are full, so a wrong offset would show.
    const StageRows full(26, std::string(15, '1'));
    // Row 3 holds one block per character. Column 13 is expected to stay empty, so its colour is
    // one outside the table.
    const StageRows rows = {"", "", "", "0125679AS^v<>P"};
    HeadlessSetResource("DATA", ResourceType::Bitmap,
                        StageSheet({{13, full}, {22, full}, {23, rows}, {24, full}, {33, full}}));
    StartAtTitle();
    StageState& stage = game.stage;
    // Every field starts from a value unlike its reset value, so a field that StartStage forgets
    // to reset would show.
    stage.ballCount = 7;
    stage.ballSize = 16;
    stage.ballsLeft = 0;
    stage.bigBallTimer = stage.smallBallTimer = stage.reverseTimer = stage.infiniteTimer = 99;
    stage.infiniteBalls = 1;
    stage.shatterCount = stage.itemCount = 3;
    stage.paddleHalfWidth = 30;
    stage.paddleX = 100;
    stage.paddleY = 470;
    stage.paddleSwing = stage.paddleVy = 2;
    stage.gravity = -0.085;
    game.phase = game.subPhase = 2;
    // Stage 22's time must survive: only the time of the stage being started is cleared.
    game.run.stageTimes[23] = game.run.stageTimes[22] = 5000;
    game.run.stageIndex = 23;
    StartStage();

    EXPECT_EQ(stage.ballCount, 0);
    EXPECT_EQ(stage.ballSize, 8);
    EXPECT_EQ(stage.ballsLeft, 10);
    EXPECT_EQ(stage.bigBallTimer + stage.smallBallTimer + stage.reverseTimer + stage.infiniteTimer, 0);
    EXPECT_EQ(stage.infiniteBalls, 0);
    EXPECT_EQ(stage.shatterCount + stage.itemCount, 0);
    EXPECT_EQ(stage.paddleHalfWidth, 6);
    EXPECT_EQ(stage.paddleX, 256);
    EXPECT_EQ(stage.paddleY, 440.0);
    EXPECT_EQ(stage.paddleSwing + stage.paddleVy, 0.0);
    EXPECT_EQ(stage.gravity, 0.017);
    EXPECT_EQ(game.phase + game.subPhase, 0);
    EXPECT_EQ(game.run.stageTimes[23], 0);
    EXPECT_EQ(game.run.stageTimes[22], 5000);

    const int types[] = {0, 1, 2, 5, 6, 7, 9, 10, 16, 12, 13, 14, 15};
    for (int column = 0; column < 15; ++column) {
        const Block& block = BlockAt(3, column);
        const bool present = column < 13;
        EXPECT_EQ(block.state, present ? Solid : Empty) << column;
        EXPECT_EQ(block.type, present ? types[column] : kNoBlockType) << column;
    }
    int solid = 0;
    for (const Block& block : stage.blocks)
        solid += block.state == Solid;
    EXPECT_EQ(solid, 13);
    // 13 solid blocks, less one grey block and four arrows, leaves 8.
    EXPECT_EQ(stage.blocksLeft, 8) << "grey and the arrows do not count";

    const Block& olive = BlockAt(3, 0);
    // Row 3, column 0: left 16 and top 64, each plus the 2-pixel inset.
    EXPECT_EQ(olive.pieceX[0], 18.0);
    EXPECT_EQ(olive.pieceY[0], 66.0);
    // Piece 31 adds 4 * (31 % 8) = 28 across and 4 * (31 / 8) = 12 down.
    EXPECT_EQ(BlockAt(3, 12).pieceX[31], 16 + 32 * 12 + 2 + 28.0);
    EXPECT_EQ(BlockAt(3, 12).pieceY[31], 64 + 2 + 12.0);
    for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
        EXPECT_EQ(olive.pieceAlive[piece], 1);
        EXPECT_EQ(olive.pieceVx[piece] + olive.pieceVy[piece], 0.0);
    }
}

TEST_F(StageStart, CoverFlagsComeFromWallsCeilingAndNeighboursButNotArrows)
{
    PlayStage({"00.^0.........0", "0.....0>0......", "......0........"});
    struct Case {
        int row, column, flags;
    };
    // (0, 0) gets all four flags: the wall, the ceiling, and mutual cover with (0, 1) and (1, 0).
    // (0, 4) gets no left cover because its left neighbour is an arrow. (1, 6) is covered only
    // from below, because its right neighbour is an arrow.
    const Case cases[] = {
        {0, 0, CoverLeft | CoverTop | CoverRight | CoverBottom},
        {0, 1, CoverLeft | CoverTop},
        {0, 3, 0},  // an arrow takes no cover, even from the ceiling
        {0, 4, CoverTop},
        {0, 14, CoverTop | CoverRight},
        {1, 0, CoverLeft | CoverTop},
        {1, 6, CoverBottom},
        {1, 7, 0},
        {1, 8, 0},  // an arrow gives none
        {2, 6, CoverTop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockAt(c.row, c.column).coverFlags, c.flags) << c.row << "," << c.column;
}

TEST_F(StageStart, ARestartBringsEveryBlockBack)
{
    PlayStage({"", "", "", "", "", "", "", "", "", "", "",           "",
               "", "", "", "", "", "", "", "", "", "", "1111111111", "7222222222"});
    // Saves the freshly built grid so the restart can be compared cell by cell.
    std::vector<Block> built(game.stage.blocks, game.stage.blocks + kCellCount);
    const int count = game.stage.blocksLeft;
    MoveMouse(200, 300);
    for (int launch = 0; launch < 10; ++launch) {
        RightClick();
        // Each launch is given time to play before the next one, until all ten balls have been
        // used.
        ASSERT_TRUE(PassFor(300));
    }
    ASSERT_TRUE(PassUntil([] { return game.stage.ballCount == 0; }, 3000));
    // At least four counted blocks must be gone, so that the restart has real damage to undo.
    ASSERT_LT(game.stage.blocksLeft, count - 3);

    // stageIndex is unchanged, so this reads the same tile again.
    StartStage();
    EXPECT_EQ(game.stage.blocksLeft, count);
    EXPECT_EQ(game.stage.ballsLeft, 10);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Block& now = game.stage.blocks[cell];
        const Block& then = built[cell];
        ASSERT_EQ(now.state, then.state) << cell;
        ASSERT_EQ(now.type, then.type) << cell;
        ASSERT_EQ(now.coverFlags, then.coverFlags) << cell;
        if (now.state == Solid) {
            for (int piece = 0; piece < kPiecesPerBlock; ++piece) {
                ASSERT_EQ(now.pieceAlive[piece], 1);
                ASSERT_EQ(now.pieceX[piece], then.pieceX[piece]);
                ASSERT_EQ(now.pieceY[piece], then.pieceY[piece]);
                ASSERT_EQ(now.pieceVx[piece], 0.0);
                ASSERT_EQ(now.pieceVy[piece], 0.0);
            }
        }
    }
}

TEST_F(StageStart, TheShippedStagesOneFiveAndFifteen)
{
    StartAtTitle();
    struct Case {
        int index, solid, blocksLeft;
    };
    // Stage 5 fills all 390 cells with type 1. Stage 15 has 300 blocks but only 15 of them count,
    // so almost all of them are grey or arrows.
    for (const Case& c : {Case{0, 55, 55}, Case{4, 390, 390}, Case{14, 300, 15}}) {
        SCOPED_TRACE(c.index + 1);
        game.run.stageIndex = c.index;
        StartStage();
        int solid = 0;
        for (const Block& block : game.stage.blocks)
            solid += block.state == Solid;
        EXPECT_EQ(solid, c.solid);
        EXPECT_EQ(game.stage.blocksLeft, c.blocksLeft);
        if (c.index == 4) {
            for (const Block& block : game.stage.blocks)
                EXPECT_EQ(block.type, 1);
        }
    }
    game.run.stageIndex = 0;
    StartStage();
    for (int row = 0; row < 26; ++row) {
        for (int column = 0; column < 15; ++column) {
            // Stage 1 is an 11 by 5 rectangle, 55 blocks in all. Six of them, in its top and
            // bottom rows, are type 7, and the rest are type 0, so every block counts.
            const bool inside = row >= 4 && row <= 8 && column >= 2 && column <= 12;
            const bool item = (row == 4 || row == 8) && (column == 4 || column == 7 || column == 10);
            EXPECT_EQ(BlockAt(row, column).state, inside ? Solid : Empty) << row << "," << column;
            EXPECT_EQ(BlockAt(row, column).type, !inside ? kNoBlockType : item ? 7 : 0) << row << "," << column;
        }
    }
}

}  // namespace
