// The rankings in memory: insertion, reset, the volume rule, times and dates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/headless/headless.h"
#include "records/records.h"
#include "sound/sonara.h"
#include "state/game_state.h"

namespace {

// Every entry the tests insert takes this date, which SetUp hands to the headless platform as the
// local time.
constexpr LocalTime kNow{2001, 3, 5, 14, 7, 30};

// Place d holds (d + 1) x 1000 ms by "P<d>", dated year 1990 + d.
RankEntry OldEntry(int d)
{
    RankEntry entry{(d + 1) * 1000, 1990 + d, 1, 2, 3, 4, "P"};
    entry.name[1] = static_cast<char>('0' + d);
    return entry;
}

struct InsertCase {
    const char* what;
    bool filled;  // places hold OldEntry(0..9), else all empty
    int32_t time;
    int32_t placement;
    const char* after;  // per place: digit d = OldEntry(d), N = the new entry, - = empty
};

// InsertTime skips every place whose time is less than or equal. So 10000 passes all ten filled
// places and places nowhere, 1000 lands just below the old 1000, and the empty time 5999999 equals
// every empty place and places nowhere.
const InsertCase kInsertCases[] = {
    {"equal to the tenth", true, 10000, 10, "0123456789"},
    {"one less than the tenth", true, 9999, 9, "012345678N"},
    {"between", true, 4500, 4, "0123N45678"},
    {"equal to the best", true, 1000, 1, "0N12345678"},
    {"below the best", true, 999, 0, "N012345678"},
    {"empty ranking", false, 83450, 0, "N---------"},
    {"empty ranking, the empty time", false, 5999999, 10, "----------"},
};

void Fill(RankEntry (&table)[10], bool filled)
{
    for (int d = 0; d < 10; ++d)
        table[d] = filled ? OldEntry(d) : RankEntry{};
}

void ExpectTable(const InsertCase& c, const RankEntry (&table)[10])
{
    for (int place = 0; place < 10; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        const char code = c.after[place];
        RankEntry expected{};
        if (code == 'N')
            expected = {c.time, kNow.year, kNow.month, kNow.day, kNow.hour, kNow.minute, "ABC"};
        else if (code != '-')
            expected = OldEntry(code - '0');
        EXPECT_EQ(expected.timeMs, table[place].timeMs);
        EXPECT_EQ(expected.year, table[place].year);
        EXPECT_EQ(expected.month, table[place].month);
        EXPECT_EQ(expected.day, table[place].day);
        EXPECT_EQ(expected.hour, table[place].hour);
        EXPECT_EQ(expected.minute, table[place].minute);
        EXPECT_STREQ(expected.name, table[place].name);
    }
}

class RecordBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessReset();
        HeadlessSetLocalTime(kNow);
        game = GameState{};
        // game is global, so each test starts from a fresh GameState and a known name.
        std::strcpy(game.records.playerName, "ABC");
    }
};

TEST_F(RecordBookTest, InsertStageTimePlacesTheRunsTime)
{
    for (const InsertCase& c : kInsertCases) {
        SCOPED_TRACE(c.what);
        Fill(game.records.stageRanking[7], c.filled);
        // InsertStageTime must overwrite this with 10 when the time does not place, as the first
        // case checks.
        game.records.stagePlacement[7] = 3;  // left from an earlier clear
        game.run.stageTimes[7] = c.time;
        InsertStageTime(7);
        EXPECT_EQ(c.placement, game.records.stagePlacement[7]);
        ExpectTable(c, game.records.stageRanking[7]);
        // Only stage 7's table may change; stage 8 and the totals keep the empty time.
        EXPECT_EQ(5999999, game.records.stageRanking[8][0].timeMs);
        EXPECT_EQ(5999999, game.records.totalRanking[0].timeMs);
    }
}

TEST_F(RecordBookTest, InsertTotalTimePlacesTheRunsTotal)
{
    for (const InsertCase& c : kInsertCases) {
        SCOPED_TRACE(c.what);
        Fill(game.records.totalRanking, c.filled);
        // InsertTotalTime leaves the placement alone when the time does not place, so it is preset
        // to 10 for the cases that expect none.
        game.records.totalPlacement = 10;
        game.run.totalTime = c.time;
        InsertTotalTime();
        EXPECT_EQ(c.placement, game.records.totalPlacement);
        ExpectTable(c, game.records.totalRanking);
        EXPECT_EQ(5999999, game.records.stageRanking[0][0].timeMs);
    }
}

TEST_F(RecordBookTest, RunsFillAnEmptyRankingDownward)
{
    // Run r is made at minute r; equal times keep the older run above.
    const int32_t times[] = {5000, 6000, 4000, 6000, 7000, 1000, 9000, 8000, 5000, 3000, 9500};
    // Empty places hold 5999999 and stop the scan. Run 3's 6000 passes the 6000 at place 2 and
    // takes place 3. Run 10's 9500 exceeds every time in the full table, giving 10.
    const int32_t placements[] = {0, 1, 0, 3, 4, 0, 6, 6, 3, 1, 10};
    for (int run = 0; run < 11; ++run) {
        HeadlessSetLocalTime({2001, 3, 5, 14, run, 0});
        game.run.stageTimes[0] = times[run];
        InsertStageTime(0);
        EXPECT_EQ(placements[run], game.records.stagePlacement[0]) << "run " << run;
    }
    const int32_t finalTimes[] = {1000, 3000, 4000, 5000, 5000, 6000, 6000, 7000, 8000, 9000};
    // Run 6's 9000 ends at place 9, pushed down one place each by runs 7, 8 and 9. Run 10 leaves
    // no trace.
    const int32_t finalMinutes[] = {5, 9, 2, 0, 8, 1, 3, 4, 7, 6};
    for (int place = 0; place < 10; ++place) {
        EXPECT_EQ(finalTimes[place], game.records.stageRanking[0][place].timeMs) << place;
        EXPECT_EQ(finalMinutes[place], game.records.stageRanking[0][place].minute) << place;
    }
}

TEST_F(RecordBookTest, ResetRestoresEveryDefault)
{
    game.records.loaded = 1;
    for (int s = 0; s < kStageCount; ++s)
        Fill(game.records.stageRanking[s], true);
    Fill(game.records.totalRanking, true);
    game.records.volumeSetting = 100;
    game.records.showBrokenBlocks = 0;
    game.records.allCleared = 1;
    game.records.stagePlacement[49] = 2;
    game.records.totalPlacement = 0;
    ASSERT_EQ(1, SonaraInit(22050, 8, 1, 32));
    // Setting volume 0 beforehand shows that the reset itself applied the default setting 64.
    SonaraSetMasterVolume(0);
    ResetRecordBook();
    // 64 / 128 = 0.5, 0.5^0.1 is about 0.93303, and (1 - 0.93303) x -10000 is about -669.7,
    // truncated toward zero to -669.
    EXPECT_EQ(-669, SonaraGetMasterVolume());
    SonaraShutdown();

    RecordBook expected{};
    for (int32_t& placement : expected.stagePlacement)
        placement = 10;
    // A default RecordBook has zero placements, but the reset marks every one as none, which is
    // 10.
    expected.totalPlacement = 10;
    expected.loaded = 1;  // the files were still read in this process
    // memcmp compares every byte, including name bytes past the terminator.
    EXPECT_EQ(0, std::memcmp(&expected, &game.records, sizeof expected));
}

TEST(VolumeRule, AttenuationFollowsTheSlider)
{
    const struct {
        double setting;
        int32_t attenuation;
    } cases[] = {
        {128, 0},
        {64, -669},
        {32, -1294},
        {0, -10000},
        // Only a damaged settings file gives these.
        {-5, -10000},
        {1000, 0},
        {std::nan(""), -10000},
    };
    // fmax gives 0 for a NaN setting, and -5 and 1000 clamp to 0 and 128, giving -10000 and 0. A
    // setting of 32 gives 0.25^0.1, about 0.87055, so the result is -1294.
    for (const auto& c : cases)
        EXPECT_EQ(c.attenuation, VolumeAttenuation(c.setting)) << c.setting;
}

TEST(RecordText, TimesAndDates)
{
    const struct {
        int32_t timeMs;
        const char* text;
    } times[] = {
        {5999999, "99m59s99"}, {0, "00m00s00"},        {83450, "01m23s45"},         {61009, "01m01s00"},
        {59999, "00m59s99"},   {6000000, "100m00s00"}, {2147483647, "35791m23s64"},
    };
    char text[kTimeTextSize];
    // Times are cut, not rounded: 61009 is 9 ms over 61 s, and 9 / 10 = 0 hundredths. 2147483647
    // is 35791 minutes with 23647 ms over, giving 23 s and 64 hundredths. %2.2d sets only a
    // minimum width, so 100 minutes show three digits.
    for (const auto& c : times) {
        FormatTime(c.timeMs, text, sizeof text);
        EXPECT_STREQ(c.text, text);
    }
    char date[kDateTextSize];
    // The empty entry's zero date fields are padded with zeros.
    FormatDate(RankEntry{}, date, sizeof date);
    EXPECT_STREQ("0000/00/00 00:00", date);
    FormatDate({83450, 2001, 3, 5, 14, 7, "ABC"}, date, sizeof date);
    EXPECT_STREQ("2001/03/05 14:07", date);
    FormatTime(5999999, text, 4);  // a short buffer is cut, never overrun
    EXPECT_STREQ("99m", text);
}

}  // namespace
