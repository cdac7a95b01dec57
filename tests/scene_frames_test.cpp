// The full-screen scenes as a player meets them, saved as PNG files
// (build/frames/scene_*.png) for a person to look at: the title, the ranking's
// two views, the name entry and the ending with a credit held and bursting.
#include <gtest/gtest.h>

#include <cstring>

#include "state/game_state.h"
#include "support/click_points.h"
#include "support/headless_game.h"

namespace {

class SceneFrames : public HeadlessGame {
protected:
    void Save(const char* name) { EXPECT_TRUE(SaveFrame(std::string("scene_") + name)) << name; }
};

TEST_F(SceneFrames, TitleNameEntryRankingAndEnding)
{
    WriteBytes("talus130.sys", SettingsBytes(64, 1, 0, "TALUS"));
    StartAtTitle();
    MoveMouse(420, 326);
    ASSERT_TRUE(PassFor(1500));
    Save("title_arriving");
    ASSERT_TRUE(PassFor(6000));
    Save("title_settled");

    // A run's entries, so the tables show names, dates and highlights.
    for (int k = 0; k < 4; ++k) {
        game.records.stageRanking[0][k] = RankEntry{31230 + 4567 * k, 2026, 5, 17 + k, 9 + k, 5 * k, "TALUS"};
        game.records.totalRanking[k] = RankEntry{1834560 + 98765 * k, 2026, 5, 17 + k, 21, 30 + k, "TALUS"};
    }
    game.records.stagePlacement[0] = 1;
    game.records.totalPlacement = 2;
    ASSERT_TRUE(ClickAt(kTitleX, kRankingY));
    MoveMouse(140, 200);  // over NEXT
    ASSERT_TRUE(PassFor(500));
    Save("ranking_stage");
    ASSERT_TRUE(ClickAt(400, 168));  // TOTAL TIME
    MoveMouse(330, 120);
    ASSERT_TRUE(PassFor(500));
    Save("ranking_total");

    ASSERT_TRUE(ClickAt(320, 456));  // EXIT
    ASSERT_TRUE(ClickAt(kTitleX, kGameStartY));
    ASSERT_TRUE(PassUntil([] { return FullyOpen(ModeSelect); }));
    const CursorPoint timeTrial = ItemPoint(ModeSelect, kTimeTrialRow);
    ASSERT_TRUE(ClickAt(timeTrial.x, timeTrial.y));
    ASSERT_EQ(game.scene, NameEntry);
    MoveMouse(50 + 18 * 12, 300);
    ASSERT_TRUE(PassFor(400));
    Save("name_entry");

    // Times for the result list, and the clear screen of the last stage.
    for (int s = 0; s < kStageCount; ++s)
        game.run.stageTimes[s] = 20000 + 1370 * s;
    game.run.totalTime = 2745680;
    game.run.playMode = TimeTrial;
    game.run.stageIndex = 49;
    game.scene = StageClear;
    game.phase = 1;
    ASSERT_TRUE(ClickAt(320, 240));
    ASSERT_EQ(game.scene, Ending);
    ASSERT_TRUE(PassUntil([] { return game.ending.creditIndex == 3 && game.phase == 3; }, 5000));
    ASSERT_TRUE(PassFor(1000));
    Save("ending_name_held");
    ASSERT_TRUE(PassUntil([] { return game.ending.creditIndex == 4 && game.phase == 3; }, 5000));
    Save("ending_heading_held");
    ASSERT_TRUE(PassUntil([] { return game.phase == 4; }, 5000));
    ASSERT_TRUE(PassFor(300));
    Save("ending_bursting");
}

}  // namespace
