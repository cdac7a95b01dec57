// One ball's collision pass over a block at row 10, column 5 (x 176..208,
// y 176..192): faces, cover, the hit and rebound tables, top-only blocks, arrows,
// and what a break leaves behind.
#include "playfield/block_hits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "playfield/random.h"
#include "state/game_state.h"
#include "support/stage_fixture.h"

namespace {

constexpr int kRow = 10, kColumn = 5;
// The component of the unit diagonal, √½, used to place a ball after a corner rebound.
const double kDiagonal = std::sqrt(0.5);

class BlockHits : public StageGame {
protected:
    // Stage rows with `row10` as row 10 and a keeper block far away.
    void Build(const std::string& row10, const std::string& row11 = "")
    {
        StageRows rows(12);
        rows[0] = "..............S";
        rows[10] = row10;
        rows[11] = row11;
        PlayStage(rows);
    }
    static Block& Target() { return BlockAt(kRow, kColumn); }
    // Works on a copy and returns it, dropping the repeller flag, so each case starts from the
    // ball it states.
    static MovingBall Collide(MovingBall ball)
    {
        CollideWithBlocks(ball);
        return ball;
    }
};

void ExpectBall(const MovingBall& got, const MovingBall& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
    EXPECT_NEAR(got.vx, want.vx, 1e-12);
    EXPECT_NEAR(got.vy, want.vy, 1e-12);
}

TEST_F(BlockHits, FacesOfSideAndCornerHitsWithAndWithoutCover)
{
    // A corner rebound puts the ball one radius, 8 px, from the corner along the diagonal: 176 −
    // 8√½ on both axes.
    const double cornerOut = 176 - 8 * kDiagonal;
    struct Case {
        const char* name;
        int cover;
        MovingBall ball, after;
    };
    // Trace of "top": the ball at y 170 with radius 8 overlaps the top edge at 176. vy 2 reflects
    // to −0.95 × 2 = −1.9 and y becomes 176 − 8 = 168. At the top-left corner the normal is the
    // diagonal, so (1, 1) has no tangential part and becomes (−0.95, −0.95).
    const Case cases[] = {
        {"top", 0, {192, 170, 0, 2, 8}, {192, 168, 0, -1.9, 8}},
        {"bottom", 0, {192, 198, 0, -2, 8}, {192, 200, 0, 1.9, 8}},
        {"left", 0, {170, 184, 2, 0, 8}, {168, 184, -1.9, 0, 8}},
        {"right", 0, {214, 184, -2, 0, 8}, {216, 184, 1.9, 0, 8}},
        {"top-left corner", 0, {172, 172, 1, 1, 8}, {cornerOut, cornerOut, -0.95, -0.95, 8}},
        {"top-left, left covered: top", CoverLeft, {172, 172, 1, 1, 8}, {172, 168, 1, -0.95, 8}},
        {"top-left, top covered: left", CoverTop, {172, 172, 1, 1, 8}, {168, 172, -0.95, 1, 8}},
        {"top-right, right covered: top", CoverRight, {212, 172, -1, 1, 8}, {212, 168, -1, -0.95, 8}},
        {"bottom-right, right covered: bottom", CoverRight, {212, 196, -1, -1, 8}, {212, 200, -1, 0.95, 8}},
        {"bottom-right, bottom covered: right", CoverBottom, {212, 196, -1, -1, 8}, {216, 196, 0.95, -1, 8}},
        {"bottom-left, bottom covered: left", CoverBottom, {172, 196, 1, -1, 8}, {168, 196, -0.95, -1, 8}},
        {"side stays a side when covered", CoverLeft | CoverTop, {192, 170, 0, 2, 8}, {192, 168, 0, -1.9, 8}},
        // Undefined directions: at rest the nearest face; on the corner, out along the diagonal.
        {"at rest, nearest face", 0, {192, 174, 0, 0, 8}, {192, 168, 0, 0, 8}},
        {"centred on the corner", 0, {208, 192, -1, -1, 8}, {208 + 8 * kDiagonal, 192 + 8 * kDiagonal, 0.95, 0.95, 8}},
    };
    Build(".....5");
    // In "centred on the corner" the distance to the corner is 0, so the rebound uses the diagonal
    // (−√½, −√½). (−1, −1) becomes (0.95, 0.95) and the ball goes to 208 + 8√½.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block built here never breaks, so the same Solid block serves every case; only its
        // cover flags change.
        Target().coverFlags = c.cover;
        ExpectBall(Collide(c.ball), c.after);
        EXPECT_EQ(Target().state, Solid);
    }
}

TEST_F(BlockHits, HitAndReboundTablesOverTypesAndSizes)
{
    // A ball falling onto the top face; '-' breaks, '=' stays, a digit is the new type.
    struct Case {
        int type;
        const char* outcome;  // for sizes 4, 8, 16
        const char* rebound;  // 'r' rebounds, 'p' passes
    };
    // Example: type 1 hit by a normal ball breaks but keeps type 1, and Rebounds(1, 8) lets the
    // ball pass, which gives '-' with 'p'.
    const Case cases[] = {
        {0, "1--", "rrp"},  {1, "---", "rpp"},  {2, "34-", "rrr"},  {3, "4--", "rrr"},  {4, "---", "rrp"},
        {5, "===", "rrr"},  {6, "---", "rrr"},  {7, "8--", "rrp"},  {8, "---", "rpp"},  {9, "---", "rrr"},
        {10, "B--", "rrp"}, {11, "---", "rpp"}, {16, "H--", "rrp"}, {17, "---", "rpp"},
    };
    Build(".....5");
    const int sizes[] = {4, 8, 16};
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k) {
            const int s = sizes[k];
            SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << s);
            Block& block = Target();
            block.state = Solid;
            block.type = c.type;
            const int left = game.stage.blocksLeft;
            // The ball overlaps the top edge by 2 px while falling at 2. A rebound leaves it at y
            // 176 − s with vy −1.9; a pass leaves it untouched.
            const MovingBall ball{192, 176.0 - s + 2, 0, 2, s};
            const MovingBall after = Collide(ball);
            const char outcome = c.outcome[k];
            if (outcome == '-') {
                EXPECT_EQ(block.state, c.type == 6 || c.type == 9 ? Spawning : Shattering);
                EXPECT_EQ(game.stage.blocksLeft, left - 1);
            } else {
                EXPECT_EQ(block.state, Solid);
                // 'B' and 'H' stand for 11 and 17, the two-digit cracked types.
                const int type = outcome == '=' ? c.type : outcome == 'B' ? 11 : outcome == 'H' ? 17 : outcome - '0';
                EXPECT_EQ(block.type, type);
                EXPECT_EQ(game.stage.blocksLeft, left);
            }
            if (c.rebound[k] == 'r')
                ExpectBall(after, {192, 176.0 - s, 0, -1.9, s});
            else
                ExpectBall(after, ball);
        }
    }
}

TEST_F(BlockHits, TopOnlyBlocksGiveWayOnlyFromAbove)
{
    struct Case {
        const char* name;
        MovingBall ball;
        bool breaks;
    };
    // The bottom corners count as from below: only the top face and the two top corners break the
    // block.
    const Case cases[] = {
        {"from below, small", {192, 194, 0, -2, 4}, false},    {"from below, normal", {192, 198, 0, -2, 8}, false},
        {"from below, big", {192, 206, 0, -2, 16}, false},     {"from the left", {170, 184, 2, 0, 8}, false},
        {"bottom-right corner", {212, 196, -1, -1, 8}, false}, {"from above", {192, 170, 0, 2, 8}, true},
        {"top-left corner", {172, 172, 1, 1, 8}, true},        {"top-right corner", {212, 172, -1, 1, 8}, true},
    };
    Build(".....S");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case has a small ball from above, so none cracks the block to 17, and the type stays
        // 16 whether or not the block breaks.
        Target().state = Solid;
        Target().type = 16;
        // A big ball from below is still reflected, since HitTopOnly bounces it directly instead
        // of asking Rebounds.
        const MovingBall after = Collide(c.ball);
        EXPECT_EQ(Target().state, c.breaks ? Shattering : Solid);
        EXPECT_EQ(Target().type, 16);
        // A normal or small ball always rebounds; the big one here only from below.
        EXPECT_TRUE(after.vx != c.ball.vx || after.vy != c.ball.vy);
    }
}

TEST_F(BlockHits, ArrowsActAfterTheWholePassAndNeverBreak)
{
    struct Case {
        const char* row;
        double vx, vy;
    };
    // Each row puts an arrow at column 5 and an arrow or a gap at column 6. The ball keeps its
    // position because arrows never reflect, and only the components an arrow set change to ±2.
    const Case cases[] = {
        {".....^v", 1, -2},                      // up wins over down
        {".....v^", 1, -2}, {".....<>", -2, 1},  // left wins over right
        {".....v>", 2, 2},  {".....>.", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Build(c.row);
        // On the line between columns 5 and 6: both cells are touched.
        ExpectBall(Collide({208, 184, 1, 1, 8}), {208, 184, c.vx, c.vy, 8});
        EXPECT_EQ(BlockAt(kRow, 5).state, Solid);
        EXPECT_EQ(BlockAt(kRow, 6).state, BlockAt(kRow, 6).type == kNoBlockType ? Empty : Solid);
        TearDown();
        SetUp();
    }
}

TEST_F(BlockHits, BreakingCountsUncoversDropsTheItemAndBurstsThePieces)
{
    // The target has neighbours at columns 4 and 6 and one below, so all three cover bits facing
    // it can be checked after the break.
    Build("....070", ".....0");
    SeedRandom(0);  // the first draw is 38: kind 38 % 7 = 3
    const int cell = kRow * 15 + kColumn;
    const int left = game.stage.blocksLeft;
    const MovingBall small{192, 174, 0, 2, 4};
    // The first small hit cracks 7 to 8, which drops nothing; the second hit breaks type 8 and
    // drops the item.
    Collide(small);
    EXPECT_EQ(Target().type, 8) << "cracked first";
    EXPECT_EQ(game.stage.itemCount, 0);
    EXPECT_EQ(game.stage.blocksLeft, left);

    Collide(small);
    EXPECT_EQ(Target().state, Shattering);
    EXPECT_EQ(game.stage.blocksLeft, left - 1);
    ASSERT_EQ(game.stage.itemCount, 1);
    const Item& item = game.stage.items[0];
    EXPECT_EQ(item.x, 192.0);
    EXPECT_EQ(item.y, 184.0);
    EXPECT_EQ(item.vx, 0.0);
    EXPECT_EQ(item.vy, -1.0);
    EXPECT_EQ(item.kind, 3);
    EXPECT_EQ(item.state, Falling);
    EXPECT_EQ(BlockAt(kRow, 4).coverFlags & CoverRight, 0);
    EXPECT_EQ(BlockAt(kRow, 6).coverFlags & CoverLeft, 0);
    EXPECT_EQ(BlockAt(kRow + 1, 5).coverFlags & CoverTop, 0);
    ASSERT_EQ(game.stage.shatterCount, 1);
    EXPECT_EQ(game.stage.shatterList[0], cell);
    // Piece 0 at (178, 178) from the ball at (192, 174) with squared speed 4.
    const double d2 = 14.0 * 14 + 4 * 4;
    EXPECT_EQ(Target().pieceVx[0], -14 / std::sqrt(d2) * 4 * 8 / std::pow(d2, 0.8));
    EXPECT_EQ(Target().pieceVy[0], 4 / std::sqrt(d2) * 4 * 8 / std::pow(d2, 0.8));

    // A big ball breaks the block below from inside, centred on its piece 20.
    const Block& below = BlockAt(kRow + 1, 5);
    // The big ball at (194, 202) overlaps the block below (x 176..208, y 192..208) and breaks it.
    // The target above is no longer Solid and is skipped.
    Collide({194, 202, 0, 2, 16});
    EXPECT_EQ(below.state, Shattering);
    EXPECT_EQ(below.pieceVx[20], 0.0);
    EXPECT_EQ(below.pieceVy[20], 0.0);
    for (int piece = 0; piece < kPiecesPerBlock; ++piece)
        EXPECT_TRUE(std::isfinite(below.pieceVx[piece]) && std::isfinite(below.pieceVy[piece]));
    EXPECT_EQ(game.stage.shatterCount, 2);
}

TEST_F(BlockHits, WithoutTheBrokenBlockDisplayOnlyReleasingBlocksAreListed)
{
    Build("....06");
    // With the display off, a plain block breaks without entering the shatter list or getting
    // piece velocities. The block at column 5 turns Spawning and is still listed, because it must
    // release a ball.
    game.records.showBrokenBlocks = 0;
    Collide({160, 170, 0, 2, 8});  // the olive block at column 4
    EXPECT_EQ(BlockAt(kRow, 4).state, Shattering);
    EXPECT_EQ(game.stage.shatterCount, 0);
    EXPECT_EQ(BlockAt(kRow, 4).pieceVx[0], 0.0);
    Collide({192, 170, 0, 2, 8});  // the red one
    EXPECT_EQ(Target().state, Spawning);
    ASSERT_EQ(game.stage.shatterCount, 1);
    EXPECT_EQ(game.stage.shatterList[0], kRow * 15 + kColumn);
}

}  // namespace
