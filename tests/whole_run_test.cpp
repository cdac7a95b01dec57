// A whole time trial as a player goes through it, from the title to the ending
// and the ranking, and what the next start of the program finds of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "state/game_state.h"
#include "support/block_breaker.h"
#include "support/player_path.h"

namespace {

constexpr int32_t kAnyKey = 'R';
constexpr int kNextX = 100, kNextY = 200, kTotalX = 400, kTotalY = 168, kExitY = 456;

class WholeRun : public PlayerPath {
protected:
    // From the stage's intro to the click that leaves its clear screen. The player
    // launches a ball, and balls put against the blocks left (block_breaker.h)
    // break the rest by the game's own rules, which keeps fifty stages short.
    void ClearStage(int stage)
    {
        SCOPED_TRACE(stage + 1);
        ASSERT_EQ(game.run.stageIndex, stage);
        ASSERT_TRUE(UntilPlay());
        MoveMouse(256, 300);
        RightClick();
        for (int frame = 0; frame < 2000 && game.scene == Play; ++frame) {
            if (frame > 0)
                PutBallsAgainstBlocks();
            ASSERT_TRUE(Frame());
        }
        ASSERT_EQ(game.scene, StageClear);
        EXPECT_EQ(game.stage.ballsLeft, 9) << "one ball launched";
        ASSERT_TRUE(FramesUntil([] { return game.phase != 0; }));
        EXPECT_EQ(game.records.stagePlacement[stage], 0) << "the first time of an empty ranking";
        ASSERT_TRUE(Click(320, 240));
    }

    bool ShowsRunsRow(const RankEntry& entry, int color)
    {
        return ShowsRankingRow(0, entry, color) && ShowsRankingRow(1, "99m59s99", "NoEntry", "0000/00/00 00:00", 0);
    }

    // Every stage's table and then the totals' on the ranking screen, which opens
    // on stage 1: the run's row first, in `color`.
    void CheckRankingShowsTheRun(int color)
    {
        for (int stage = 0; stage < kStageCount; ++stage) {
            SCOPED_TRACE(stage + 1);
            ASSERT_EQ(game.menus.previewStage, stage);
            EXPECT_TRUE(ShowsRunsRow(game.records.stageRanking[stage][0], color));
            EXPECT_STREQ(game.records.stageRanking[stage][0].name, "ACE");
            ASSERT_TRUE(Click(kNextX, kNextY));
        }
        ASSERT_TRUE(Click(kTotalX, kTotalY));
        EXPECT_TRUE(ShowsRunsRow(game.records.totalRanking[0], color));
    }
};

TEST_F(WholeRun, FromTheTitleThroughFiftyStagesToTheRankingAndBack)
{
    Launch();
    StartRun(kTimeTrialRow, "ACE");
    UseRate(kAt30);  // the stages at 30 frames a second: the same game in half the frames
    for (int stage = 0; stage < kStageCount; ++stage)
        ASSERT_NO_FATAL_FAILURE(ClearStage(stage));
    ASSERT_EQ(game.scene, Ending);
    UseRate(kAt60);

    // The run's total enters the total ranking once, on the ending's first frame.
    int32_t sum = 0;
    for (const int32_t time : game.run.stageTimes) {
        EXPECT_GT(time, 0);
        sum += time;
    }
    EXPECT_EQ(game.run.totalTime, sum);
    EXPECT_EQ(game.records.totalPlacement, 0);
    EXPECT_EQ(game.records.totalRanking[0], (RankEntry{sum, 2026, 12, 12, 12, 0, "ACE"}));
    ASSERT_TRUE(FramesUntil([] { return game.ending.creditIndex == 1; }));
    const auto byTheRun = [](const RankEntry& e) { return std::string(e.name) == "ACE"; };
    EXPECT_EQ(std::count_if(std::begin(game.records.totalRanking), std::end(game.records.totalRanking), byTheRun), 1);
    EXPECT_EQ(game.records.allCleared, 0) << "not before the ending is left";

    // A key leads to the ranking, where the run's rows stand out.
    PressKey(kAnyKey);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(game.scene, Ranking);
    EXPECT_EQ(game.records.allCleared, 1);
    ASSERT_NO_FATAL_FAILURE(CheckRankingShowsTheRun(2));

    // Free mode is open now.
    ASSERT_TRUE(Click(320, kExitY));
    ASSERT_EQ(game.scene, Title);
    ASSERT_TRUE(FramesUntil([] { return game.menus.panels[ModeSelect].state == Closed; }));
    ASSERT_TRUE(ChooseOnTitle(kGameStartY));
    ASSERT_TRUE(ChooseItem(ModeSelect, kFreeModeRow));
    EXPECT_EQ(game.scene, NameEntry);
    EXPECT_EQ(game.run.playMode, FreeMode);

    // Esc and a new start: every record read back, the ranking as it was, unlit.
    const RecordBook kept = game.records;
    Relaunch();
    EXPECT_EQ(ReadBytes("talus130.sys"), SettingsBytes(64, 1, 1, "ACE"));
    EXPECT_TRUE(
        std::equal(std::begin(kept.totalRanking), std::end(kept.totalRanking), std::begin(game.records.totalRanking)));
    for (int stage = 0; stage < kStageCount; ++stage)
        EXPECT_TRUE(std::equal(std::begin(kept.stageRanking[stage]), std::end(kept.stageRanking[stage]),
                               std::begin(game.records.stageRanking[stage])))
            << stage + 1;
    EXPECT_EQ(game.records.allCleared, 1);
    ASSERT_TRUE(ChooseOnTitle(kRankingY));
    ASSERT_EQ(game.scene, Ranking);
    ASSERT_NO_FATAL_FAILURE(CheckRankingShowsTheRun(0));
}

}  // namespace
