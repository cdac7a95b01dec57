// The stage source parser, the clearability check, the picture writer, and the
// stages we ship.
#include <gtest/gtest.h>

#include <set>

#include "data_picture.h"
#include "gfx/dib.h"
#include "stage_check.h"

namespace {

// A stage text: the given rows at the top, empty rows below.
std::string StageText(int number, const std::vector<std::string>& top)
{
    std::string text = "== " + std::to_string(number) + " Test\n";
    for (int r = 0; r < kRows; ++r)
        text += (r < int(top.size()) ? top[r] : std::string(kColumns, '.')) + "\n";
    return text;
}

// Parses a single stage with an expected count of 1. If parsing fails, EXPECT_TRUE records the
// error and a default Stage is returned, so the caller's check fails rather than indexing an empty
// vector.
Stage StageFrom(const std::vector<std::string>& top)
{
    std::vector<Stage> stages;
    std::string error;
    EXPECT_TRUE(ParseStages(StageText(1, top), 1, &stages, &error)) << error;
    return stages.empty() ? Stage{} : stages[0];
}

// A small stage and the cells a check should name in it.
struct CellCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> cells;
};

// Turns the cells into (row, column) pairs so EXPECT_EQ can compare them with CellCase::cells. The
// comparison is in the order the check returns them, so each expected list must keep that order.
std::vector<std::pair<int, int>> Places(const std::vector<GridCell>& cells)
{
    std::vector<std::pair<int, int>> places;
    for (const GridCell& cell : cells)
        places.emplace_back(cell.row, cell.column);
    return places;
}

std::vector<Stage> ShippedStages()
{
    std::vector<Stage> stages;
    std::string error;
    EXPECT_TRUE(ReadStageFile(STAGES_TXT, &stages, &error)) << error;
    return stages;
}

TEST(StageSource, ReadsHeadingsRowsAndLegend)
{
    // Tests free text before the first heading, CRLF line endings, blank lines between stages, and
    // a hand-written heading for stage 2 with inner and trailing spaces. The substr drops
    // StageText's own heading line so this one takes its place.
    const std::string text = "Free text before the first heading.\r\n\r\n" + StageText(1, {".oyb#rmck^v<>s."})
                             + "\n\n== 2  Second  Stage \r\n"
                             + StageText(2, {}).substr(StageText(2, {}).find('\n') + 1);
    std::vector<Stage> stages;
    std::string error;
    ASSERT_TRUE(ParseStages(text, 2, &stages, &error)) << error;
    // Inner double spaces survive; the space and CR after the name do not.
    EXPECT_EQ(stages[1].name, "Second  Stage");
    EXPECT_EQ(stages[0].line, 3);
    // The legend row in order: o y b # r m c k ^ v < > s map to these numbers, and both edge dots
    // are kEmptyCell.
    const int expected[kColumns] = {kEmptyCell, 0, 1, 2, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, kEmptyCell};
    for (int c = 0; c < kColumns; ++c)
        EXPECT_EQ(stages[0].at(0, c), expected[c]) << "column " << c;
    // The bottom-right cell, filled by StageText's default dots.
    EXPECT_EQ(stages[0].at(25, 14), kEmptyCell);
    // Only 8 of the 13 filled cells count.
    EXPECT_EQ(CountedBlocks(stages[0]), 8);
}

TEST(StageSource, RefusesMalformedTextNamingTheLine)
{
    const std::string good = StageText(1, {});
    const std::string rowsOnly = good.substr(good.find('\n') + 1);
    struct Case {
        std::string text;
        int count;
        std::string error;
    };
    const Case cases[] = {
        {StageText(1, {".............."}), 1, "2: row has 14 cells, expected 15"},
        {StageText(1, {".", "................"}), 1, "2: row has 1 cells"},
        {StageText(1, {"...............", "......x........"}), 1, "3: unknown cell 'x' in column 7"},
        {StageText(1, {"\t.............."}), 1, "2: unknown cell '\t' in column 1"},
        {good.substr(0, good.size() - 16), 1, "26: stage 01 has 25 rows, expected 26"},
        {good.substr(0, good.size() - 16) + "\n" + rowsOnly, 1, "27: stage 01 has 25 rows"},
        {good + "...............\n", 1, "28: stage 01 has more than 26 rows"},
        {"== 1 Test\n" + StageText(2, {}), 2, "2: stage 01 has 0 rows"},
        {StageText(2, {}), 1, "1: heading says stage 02, this is stage 01"},
        {"== 1\n" + rowsOnly, 1, "1: stage 01 has no name"},
        {"== Name\n" + rowsOnly, 1, "1: heading needs a stage number"},
        {good, 2, "27: 1 stages, expected 2"},
        {good + StageText(2, {}), 1, "28: more than 1 stages"},
        {"", 1, "0: 0 stages, expected 1"},
    };
    for (const Case& c : cases) {
        std::vector<Stage> stages;
        std::string error;
        // ParseStages reports failure as 0.
        EXPECT_EQ(ParseStages(c.text, c.count, &stages, &error), 0) << c.error;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

TEST(StageCheck, FindsBlocksNoBallCanBreak)
{
    // Columns in the messages count from 1, as the 'x' at index 6 shows. Expected cells are listed
    // in row-major order.
    const CellCase cases[] = {
        {"walled in on four sides", {"..#............", ".#o#...........", "..#............"}, {{1, 2}}},
        {"walled in with its neighbour", {"####...........", "#ob#...........", "####..........."}, {{1, 1}, {1, 2}}},
        {"silver on the ceiling", {"......s........"}, {{0, 6}}},
        {"silver under grey", {"......#........", "......s........"}, {{1, 6}}},
        {"silver under silver on the ceiling", {"......s........", "......s........"}, {{0, 6}, {1, 6}}},
        {"above a row of down arrows", {"......o........", "vvvvvvvvvvvvvvv"}, {{0, 6}}},
        {"in a pocket whose only door is an up arrow seen from above",
         {"......o........", "###.###.#######", "......#^#......", "......#o#......", "......###......"},
         {{3, 7}}},
        {"behind a left arrow that faces the only way in",
         {"##########.....", "#o>......#.....", "########.#....."},
         {{1, 1}}},
        {"only a corner away from open space", {"#o#............", "##............."}, {{0, 1}}},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(Places(UnreachableBlocks(StageFrom(c.rows))), c.cells) << c.what;
}

// Each layout here can be cleared only by following a chain of broken blocks or arrows, so
// UnreachableBlocks must return nothing for it.
TEST(StageCheck, FollowsChainsOfBreakableBlocksAndArrows)
{
    const std::vector<std::vector<std::string>> clearable = {
        // Silver broken from above after the ball came round through a gap.
        {"...............", "sssssssssssss..", "sssssssssssss.."},
        // A box opened by breaking its olive door, with silver inside under an opening.
        {"#######........", "#b....#........", "#ssss.#........", "#####o#........"},
        // An up-arrow lift into a closed room, a right arrow across its floor.
        {"#####..........", "#ooo#..........", "#>>^#..........", "###^#..........", "###^#.........."},
        // Round through a gap, then down an arrow in a wall onto silver.
        {"...............", ".........o.....", "#########v####.", "#########s####."},
    };
    for (size_t i = 0; i < clearable.size(); ++i)
        EXPECT_TRUE(UnreachableBlocks(StageFrom(clearable[i])).empty()) << "case " << i;
}

TEST(StageCheck, FindsWhereABallComesToRestForEver)
{
    // A trap is the cell where a ball would settle, such as (0,2) between the two grey walls above
    // grey. The last five cases each leave a way out (a hole, open space, a down arrow), so they
    // list none.
    const CellCase cases[] = {
        {"a notch between grey walls", {".#.#...........", ".###..........."}, {{0, 2}}},
        {"a notch whose block breaks", {"#o#............", "###............"}, {{0, 1}}},
        {"a notch at the wall", {".#.............", "##............."}, {{0, 0}}},
        {"a left arrow over grey into the wall", {"oo<<...........", "####..........."}, {{0, 2}}},
        {"arrows pushing together over grey", {"..>o<..........", "...#..........."}, {{0, 2}, {0, 4}}},
        {"a notch with a hole below", {".#.#...........", ".#.#..........."}, {}},
        {"a notch beside open space", {"#.o............", "###............"}, {}},
        {"an arrow over a floor with a hole", {"...<<..........", "#.##..........."}, {}},
        {"an arrow into a down arrow", {"v..<...........", "####..........."}, {}},
        {"an arrow over nothing", {"..<............"}, {}},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(Places(RestingTraps(StageFrom(c.rows))), c.cells) << c.what;
}

uint32_t PixelColour(const DibImage& image, int x, int y)
{
    // Palette quads store blue, green, red, so the entry is reassembled here as 0xRRGGBB.
    const uint8_t* quad = image.colorTable + 4 * DibPixelIndex(image, x, y);
    return uint32_t(quad[2]) << 16 | uint32_t(quad[1]) << 8 | quad[0];
}

TEST(DataPicture, PutsEveryStageCellAtItsPixelInItsColour)
{
    // All stages start empty. Stages 0, 13 and 49 each get the 13 block types at cells (s + 31·i)
    // mod kCells. For example, stage 13 with i = 2 gives cell 75.
    std::vector<Stage> stages(kStageCount);
    for (Stage& stage : stages)
        stage.cells.fill(kEmptyCell);
    const std::pair<int, uint32_t> colours[] = {
        {0, 0x808000},  {1, 0xFFFF00},  {2, 0x0000FF},  {5, 0x808080},  {6, 0xFF0000},  {7, 0xFF00FF},  {9, 0x00FFFF},
        {10, 0x000000}, {12, 0x800000}, {13, 0x000080}, {14, 0x008000}, {15, 0x00FF00}, {16, 0xC0C0C0},
    };
    const int shown[] = {0, 13, 49};
    for (int s : shown)
        for (int i = 0; i < 13; ++i)
            stages[s].cells[(s + i * 31) % kCells] = colours[i].first;
    stages[49].cells[kCells - 1] = 16;

    const std::vector<uint8_t> bytes = EncodeDataPicture(stages);
    DibImage image;
    ASSERT_EQ(DecodeDib(bytes.data(), bytes.size(), &image), 1);
    // Stages are laid out ten across and five down. Each stage is 15 columns plus a 1-pixel frame
    // line, so 16 × 10 + 1 = 161 wide. Each is 26 rows plus a frame line, so 27 × 5 + 1 = 136
    // high.
    EXPECT_EQ(image.width, 161);
    EXPECT_EQ(image.height, 136);
    EXPECT_EQ(image.bitCount, 4);
    EXPECT_EQ(image.colorCount, 16);
    EXPECT_TRUE(image.bottomUp);
    // The file is a 14-byte file header, a 40-byte info header and 16 four-byte palette entries.
    // Each row holds 161 four-bit pixels, 81 bytes, padded to a multiple of 4: 84.
    EXPECT_EQ(bytes.size(), 14 + 40 + 64 + 84 * 136u);
    for (int s : shown)
        for (int i = 0; i < 13; ++i) {
            const int cell = (s + i * 31) % kCells;
            // Stage s sits in grid column s % 10 and grid row s / 10; the +1 skips the frame line.
            // Cell 75 of stage 13 lands at x = 49, y = 33.
            const int x = 16 * (s % 10) + 1 + cell % kColumns, y = 27 * (s / 10) + 1 + cell / kColumns;
            const uint32_t colour = PixelColour(image, x, y);
            EXPECT_EQ(colour, colours[i].second) << "stage " << s << " type " << colours[i].first;
        }
    // Row 25, column 14 of stage 49: x = 159, y = 134.
    EXPECT_EQ(PixelColour(image, 16 * 9 + 1 + 14, 27 * 4 + 1 + 25), 0xC0C0C0u) << "last cell of the last stage";
    // Stage 3 was never filled, so its cells show white.
    EXPECT_EQ(PixelColour(image, 16 * 3 + 1 + 1, 27 * 1 + 1), 0xFFFFFFu) << "empty cell";
    // Every frame line, each 16th column and each 27th row, must be grey, the same colour as type
    // 5.
    std::set<uint32_t> frame;
    for (int k = 0; k <= 10; ++k)
        for (int y = 0; y < 136; ++y)
            frame.insert(PixelColour(image, 16 * k, y));
    for (int k = 0; k <= 5; ++k)
        for (int x = 0; x < 161; ++x)
            frame.insert(PixelColour(image, x, 27 * k));
    EXPECT_EQ(frame, std::set<uint32_t>{0x808080});
}

TEST(ShippedStages, FixedStagesHaveTheirLayouts)
{
    const std::vector<Stage> stages = ShippedStages();
    ASSERT_EQ(stages.size(), size_t(kStageCount));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Stage 1 is a rectangle of type 0 over rows 4–8 and columns 2–12, with six type-7
            // cells on its top and bottom rows. Everything outside it is empty.
            const bool inside = r >= 4 && r <= 8 && c >= 2 && c <= 12;
            const bool item = (r == 4 || r == 8) && (c == 4 || c == 7 || c == 10);
            EXPECT_EQ(stages[0].at(r, c), !inside ? kEmptyCell
                                          : item  ? 7
                                                  : 0)
                << "stage 1 row " << r << " column " << c;
            // Stage 5 is type 1 in every cell.
            EXPECT_EQ(stages[4].at(r, c), 1) << "stage 5 row " << r << " column " << c;
        }
    int grey = 0, arrows = 0;
    for (int type : stages[14].cells) {
        grey += type == 5;
        arrows += IsArrow(type);
    }
    EXPECT_EQ(grey, 140);
    EXPECT_EQ(arrows, 145);
    EXPECT_EQ(CountedBlocks(stages[14]), 15);
    EXPECT_EQ(stages[49].name, "FINAL STAGE");
}

TEST(ShippedStages, AreDistinctClearableFreeOfTrapsAndUseEveryBlockType)
{
    const std::vector<Stage> stages = ShippedStages();
    std::set<int> types;
    for (size_t s = 0; s < stages.size(); ++s) {
        // Every shipped stage must be clearable, free of traps, and hold at least one counted
        // block.
        EXPECT_TRUE(UnreachableBlocks(stages[s]).empty()) << "stage " << s + 1;
        EXPECT_TRUE(RestingTraps(stages[s]).empty()) << "stage " << s + 1;
        EXPECT_GT(CountedBlocks(stages[s]), 0) << "stage " << s + 1;
        // Each pair of stages is compared once, earlier against later.
        for (size_t t = 0; t < s; ++t)
            EXPECT_NE(stages[s].cells, stages[t].cells) << "stages " << t + 1 << " and " << s + 1;
        types.insert(stages[s].cells.begin(), stages[s].cells.end());
    }
    // The shipped stages together use exactly these 14 values, so types 3, 4, 8 and 11 appear in
    // none.
    EXPECT_EQ(types, (std::set<int>{kEmptyCell, 0, 1, 2, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16}));
}

}  // namespace
