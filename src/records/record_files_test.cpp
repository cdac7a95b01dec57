// The save files: exact bytes, loading damaged files, and saves that fail.
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "platform/file_roots.h"
#include "records/records.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::string_literals;

// An entry as the game saves an untouched ranking place; each of the 510 places is 26 bytes this
// way, so the default ranking file is 510 × 26 + 1 = 13261 bytes with its NUL.
const std::string kEmptyEntry = "5999999$0$0$0$0$0$NoEntry$";
// The ""s literal keeps the closing NUL, which a plain C string would drop; the bytes are volume
// 64, showBrokenBlocks 1, allCleared 0 and an empty name.
const std::string kDefaultSettings = "64$1$0$$\0"s;

// Same order as the save file: indexes 0..499 are stage-major, so 123 is stage 12 place 3, and
// 500..509 are total places 0..9.
RankEntry& EntryAt(int index)
{
    return index < 500 ? game.records.stageRanking[index / 10][index % 10] : game.records.totalRanking[index - 500];
}

void ExpectEntry(const RankEntry& expected, const RankEntry& actual, int index)
{
    // Without the trace, a failure in a loop over 510 entries would not say which entry differed.
    SCOPED_TRACE("entry " + std::to_string(index));
    EXPECT_EQ(expected.timeMs, actual.timeMs);
    EXPECT_EQ(expected.year, actual.year);
    EXPECT_EQ(expected.month, actual.month);
    EXPECT_EQ(expected.day, actual.day);
    EXPECT_EQ(expected.hour, actual.hour);
    EXPECT_EQ(expected.minute, actual.minute);
    EXPECT_STREQ(expected.name, actual.name);
}

using RecordFiles = ScratchFolder;

TEST_F(RecordFiles, DefaultsGiveTheEmptyFiles)
{
    LoadRecords();
    EXPECT_EQ(1, game.records.loaded);
    EXPECT_EQ(64, game.records.volumeSetting);
    EXPECT_EQ(1, game.records.showBrokenBlocks);
    EXPECT_EQ(0, game.records.allCleared);
    EXPECT_STREQ("", game.records.playerName);
    ASSERT_EQ(1, SaveRecords());

    EXPECT_EQ(kDefaultSettings, ReadBytes("talus130.sys"));
    EXPECT_EQ(9u, ReadBytes("talus130.sys").size());
    std::string ranking;
    for (int i = 0; i < 510; ++i)
        ranking += kEmptyEntry;
    EXPECT_EQ(ranking + '\0', ReadBytes("talus130.dat"));
    EXPECT_EQ(13261u, ReadBytes("talus130.dat").size());
    // A finished save leaves no temporary file beside either save file.
    EXPECT_FALSE(Exists("talus130.sys.tmp") || Exists("talus130.dat.tmp"));
}

TEST_F(RecordFiles, EntriesAreWrittenStageMajorThenTotal)
{
    LoadRecords();
    // The three positions 0, 12 and 509 are the first stage place, stage 1 place 2 and the last
    // total place, so a wrong order moves the written entry.
    const RankEntry example{83450, 2001, 3, 5, 14, 7, "ABC"};
    game.records.stageRanking[0][0] = example;
    game.records.stageRanking[1][2] = example;
    game.records.totalRanking[9] = example;
    ASSERT_EQ(1, SaveRecords());

    const std::string written = "83450$2001$3$5$14$7$ABC$";
    std::string expected;
    for (int i = 0; i < 510; ++i)
        expected += i == 0 || i == 12 || i == 509 ? written : kEmptyEntry;
    EXPECT_EQ(expected + '\0', ReadBytes("talus130.dat"));
}

TEST_F(RecordFiles, SaveThenLoadGivesBackEveryField)
{
    LoadRecords();
    for (int i = 0; i < 510; ++i) {
        RankEntry& entry = EntryAt(i);
        // Each name is made unique from the digits of i, so i = 123 gives "N123~ !"; the seven
        // characters fill the whole name and include a space and punctuation.
        entry = {i * 7919, 1990 + i % 40, 1 + i % 12, 1 + i % 31, i % 24, i % 60, "N000~ !"};
        entry.name[1] += static_cast<char>(i / 100);
        entry.name[2] += static_cast<char>(i / 10 % 10);
        entry.name[3] += static_cast<char>(i % 10);
    }
    // Extremes survive: a damaged file may have given any 32-bit value.
    EntryAt(3).timeMs = 2147483647;
    // The lowest 32-bit value is saved as 2147483648 and read back through wrapping arithmetic to
    // the same value.
    EntryAt(4).timeMs = -2147483647 - 1;
    EntryAt(5).year = -1;
    std::strcpy(EntryAt(6).name, "1234567");
    // The save casts the volume to int32_t, so 37.75 comes back as 37.
    game.records.volumeSetting = 37.75;  // a whole part is all that is kept
    game.records.showBrokenBlocks = 0;
    game.records.allCleared = 1;
    std::strcpy(game.records.playerName, "Zed 7!");
    const RecordBook saved = game.records;
    ASSERT_EQ(1, SaveRecords());

    // Clearing the whole game state first makes every checked value come from the files, not from
    // memory.
    game = GameState{};
    LoadRecords();
    for (int i = 0; i < 510; ++i) {
        const RankEntry& expected = i < 500 ? saved.stageRanking[i / 10][i % 10] : saved.totalRanking[i - 500];
        ExpectEntry(expected, EntryAt(i), i);
    }
    EXPECT_EQ(37, game.records.volumeSetting);
    EXPECT_EQ(0, game.records.showBrokenBlocks);
    EXPECT_EQ(1, game.records.allCleared);
    EXPECT_STREQ("Zed 7!", game.records.playerName);
}

TEST_F(RecordFiles, DollarInANameNeverShiftsTheFields)
{
    LoadRecords();
    // A "$" would end the field early, so the save writes "S" in its place; the name then comes
    // back changed but no later field moves.
    std::strcpy(game.records.playerName, "$A$B$$$");
    std::strcpy(game.records.stageRanking[0][0].name, "A$B");
    game.records.allCleared = 1;
    ASSERT_EQ(1, SaveRecords());
    EXPECT_EQ("64$1$1$SASBSSS$\0"s, ReadBytes("talus130.sys"));

    game = GameState{};
    LoadRecords();
    EXPECT_STREQ("SASBSSS", game.records.playerName);
    EXPECT_EQ(1, game.records.allCleared);
    EXPECT_STREQ("ASB", game.records.stageRanking[0][0].name);
    // The next entry still reading as empty shows the "$" in the name did not split it into extra
    // fields.
    ExpectEntry(RankEntry{}, game.records.stageRanking[0][1], 1);
}

struct SettingsCase {
    const char* what;
    std::string bytes;  // "-" for no file
    double volume;
    int32_t showBrokenBlocks;
    int32_t allCleared;
    const char* playerName;
};

TEST_F(RecordFiles, LoadsDamagedSettings)
{
    // Numbers are summed digit by digit as (byte − '0') in wrapping 32-bit arithmetic: "6a" gives
    // 6 × 10 + 49 = 109, "-1" gives −3 × 10 + 1 = −29, and 99999999999 leaves 1215752191 after
    // wrapping. A field without its closing "$" keeps its default, so "100$0" sets only the volume
    // and "BOB\0" leaves the name empty.
    const SettingsCase cases[] = {
        {"no file", "-", 64, 1, 0, ""},
        {"complete", "100$0$1$BOB$\0"s, 100, 0, 1, "BOB"},
        {"no NUL", "100$0$1$BOB$", 100, 0, 1, "BOB"},
        {"empty file", "", 64, 1, 0, ""},
        {"only the NUL", "\0"s, 64, 1, 0, ""},
        {"ends inside a number", "100$0", 100, 1, 0, ""},
        {"name without $", "100$0$1$BOB\0"s, 100, 0, 1, ""},
        {"empty fields", "$$$$", 0, 0, 0, ""},
        {"name too long", "1$1$1$ABCDEFGHIJ$", 1, 1, 1, "ABCDEFG"},
        {"letter in a number", "6a$1$1$$", 109, 1, 1, ""},
        {"sign in a number", "-1$1$1$$", -29, 1, 1, ""},
        {"wraps at 2^32", "4294967297$4294967295$2147483648$$", 1, -1, -2147483647 - 1, ""},
        {"eleven digits", "99999999999$1$1$$", 1215752191, 1, 1, ""},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no settings file, so an earlier case's bytes cannot leak into a
        // later one.
        std::remove("talus130.sys");
        if (c.bytes != "-")
            WriteBytes("talus130.sys", c.bytes);
        // Loading must put every settings field back to its default before reading, or these
        // planted values would survive any case whose bytes stop early.
        game.records.showBrokenBlocks = 5;  // stale values must not survive
        std::strcpy(game.records.playerName, "STALE");
        LoadRecords();
        EXPECT_EQ(c.volume, game.records.volumeSetting);
        EXPECT_EQ(c.showBrokenBlocks, game.records.showBrokenBlocks);
        EXPECT_EQ(c.allCleared, game.records.allCleared);
        EXPECT_STREQ(c.playerName, game.records.playerName);
        // No ranking file is written here, so the rankings load empty whatever the settings bytes
        // were.
        ExpectEntry(RankEntry{}, game.records.totalRanking[9], 509);
    }
}

struct RankingCase {
    const char* what;
    std::string bytes;
    RankEntry first;
    RankEntry second;  // every later entry stays empty
};

TEST_F(RecordFiles, LoadsDamagedRankings)
{
    const RankEntry empty{};
    // A ranking entry is kept field by field up to the first field that lacks its "$". So "7$8"
    // stores time 7 and leaves the rest of that entry at its defaults. In "1:$A$…", ':' adds 10
    // and 'A' adds 17, giving 20 and 17.
    const RankingCase cases[] = {
        {"no file", "-", empty, empty},
        {"empty file", "", empty, empty},
        {"one entry", "1$2$3$4$5$6$AB$\0"s, {1, 2, 3, 4, 5, 6, "AB"}, empty},
        {"ends inside an entry", "1$2$3$4$5$6$AB$7$8", {1, 2, 3, 4, 5, 6, "AB"}, {7, 0, 0, 0, 0, 0, "NoEntry"}},
        {"name without $", "1$2$3$4$5$6$ABCDEFGHIJKLMNOP", {1, 2, 3, 4, 5, 6, "NoEntry"}, empty},
        {"name too long", "1$2$3$4$5$6$ABCDEFGHIJKL$9$", {1, 2, 3, 4, 5, 6, "ABCDEFG"}, {9, 0, 0, 0, 0, 0, "NoEntry"}},
        {"empty name and numbers", "$$$$$$$", {0, 0, 0, 0, 0, 0, ""}, empty},
        {"letters in numbers", "1:$A$0$0$0$0$x$", {20, 17, 0, 0, 0, 0, "x"}, empty},
    };
    for (const RankingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a ranking file, so an earlier case's bytes cannot leak into a
        // later one.
        std::remove("talus130.dat");
        if (c.bytes != "-")
            WriteBytes("talus130.dat", c.bytes);
        // Loading must empty every place before reading, so this planted time must not survive.
        game.records.stageRanking[5][5].timeMs = 1;  // stale values must not survive
        LoadRecords();
        ExpectEntry(c.first, EntryAt(0), 0);
        ExpectEntry(c.second, EntryAt(1), 1);
        for (int i = 2; i < 510; ++i)
            ExpectEntry(empty, EntryAt(i), i);
        // No settings file exists in these cases, so the settings keep their defaults while the
        // rankings are damaged.
        EXPECT_EQ(64, game.records.volumeSetting);  // the other file's defaults
    }
}

TEST_F(RecordFiles, TheLongestFilesLoadWholeAndNothingPastThemIsRead)
{
    LoadRecords();
    for (int i = 0; i < 510; ++i) {
        // Every number at its widest (10 digits) and every name at its 7-character limit gives the
        // longest files: 510 × 74 + 1 = 37741 and 3 × 11 + 8 + 1 = 42 bytes.
        EntryAt(i) = {-1, -1, -1, -1, -1, -1, "ABCDEFG"};  // -1 is saved as 4294967295
    }
    game.records.volumeSetting = -1;
    game.records.showBrokenBlocks = -1;
    game.records.allCleared = -1;
    std::strcpy(game.records.playerName, "ABCDEFG");
    ASSERT_EQ(1, SaveRecords());
    const std::string ranking = ReadBytes("talus130.dat");
    const std::string settings = ReadBytes("talus130.sys");
    ASSERT_EQ(37741u, ranking.size());
    ASSERT_EQ(42u, settings.size());

    // Leading zeros change no number but make the files longer.
    const struct {
        const char* what;
        size_t zeros;
        const char* lastName;
        const char* playerName;
    } cases[] = {
        {"the longest files", 0, "ABCDEFG", "ABCDEFG"},
        {"one byte more: the closing NUL is not read", 1, "ABCDEFG", "ABCDEFG"},
        {"two bytes more: the last name never ends", 2, "NoEntry", ""},
    };
    // A leading zero leaves each number's value unchanged but pushes the file past the read limit.
    // With one zero only the closing NUL falls outside. With two, the last name's "$" falls
    // outside, so that name and the player name keep their defaults while the numbers before them
    // are still read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("talus130.dat", std::string(c.zeros, '0') + ranking);
        WriteBytes("talus130.sys", std::string(c.zeros, '0') + settings);
        LoadRecords();
        EXPECT_EQ(-1, EntryAt(0).timeMs);
        EXPECT_EQ(-1, EntryAt(509).minute);
        EXPECT_STREQ(c.lastName, EntryAt(509).name);
        EXPECT_EQ(-1, game.records.allCleared);
        EXPECT_STREQ(c.playerName, game.records.playerName);
    }
}

TEST_F(RecordFiles, NothingIsSavedWhenTheRecordsWereNeverLoaded)
{
    // The test relies on the records starting out unloaded, and checks that here.
    ASSERT_EQ(0, game.records.loaded);
    EXPECT_EQ(0, SaveRecords());
    EXPECT_FALSE(Exists("talus130.sys") || Exists("talus130.dat"));

    // Files already on disk must also survive a save made before any load.
    WriteBytes("talus130.sys", "1$0$1$MINE$\0"s);
    WriteBytes("talus130.dat", "old");
    EXPECT_EQ(0, SaveRecords());
    EXPECT_EQ("1$0$1$MINE$\0"s, ReadBytes("talus130.sys"));
    EXPECT_EQ("old", ReadBytes("talus130.dat"));
}

TEST_F(RecordFiles, AFullDiskKeepsTheOldFile)
{
    WriteBytes("talus130.sys", "1$0$1$OLD$\0"s);
    WriteBytes("talus130.dat", "9$9$9$9$9$9$OLD$\0"s);
    LoadRecords();
    game.records.allCleared = 0;
    game.records.stageRanking[0][0].timeMs = 8;
    // Writing stops after 100 bytes: the settings fit, the rankings do not.
    std::signal(SIGXFSZ, SIG_IGN);
    // The settings are 11 bytes, well under 100, while the rankings are about 13000 bytes, so only
    // the ranking write fails and SaveRecords returns 0.
    rlimit limit{100, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int saved = SaveRecords();
    // The limit is lifted again before any check, so the files can be read back and the later save
    // has room.
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(0, saved);
    EXPECT_EQ("1$0$0$OLD$\0"s, ReadBytes("talus130.sys"));
    EXPECT_EQ("9$9$9$9$9$9$OLD$\0"s, ReadBytes("talus130.dat"));
    // The folder listing shows no temporary file left behind by the failed save.
    EXPECT_EQ((std::vector<std::string>{"talus130.dat", "talus130.sys"}), Names());

    // The game carries on, and the next save goes through.
    EXPECT_EQ(1, SaveRecords());
    // The first entry's time 8 now leads the ranking file, so the second save wrote the changed
    // records.
    EXPECT_EQ(0, std::strncmp("8$", ReadBytes("talus130.dat").c_str(), 2));
}

// An installed game keeps its saves in the player's data folder, made on the
// first save; the working folder is left alone.
class RecordSaveFolder : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        // What a game run from the working folder would find and must not touch.
        WriteBytes("talus130.sys", "1$0$1$CWD$\0"s);
    }
    void TearDown() override
    {
        // The file roots are put back before the folder is removed, so later tests do not inherit
        // the save folder.
        SetFileRoots(FileRoots{});
        ScratchFolder::TearDown();
    }
    const std::vector<std::string> kWorkingFolder{"talus130.sys"};
};

TEST_F(RecordSaveFolder, SavesGoToTheSaveFolderAndComeBackFromIt)
{
    SetFileRoots(FileRoots{"", "home/.local/share/talus"});
    LoadRecords();
    EXPECT_STREQ("", game.records.playerName) << "the working folder's settings are not the player's";
    std::strcpy(game.records.playerName, "ANNA");
    game.records.volumeSetting = 100;
    game.records.stageRanking[3][0].timeMs = 4321;
    ASSERT_EQ(1, SaveRecords());
    EXPECT_EQ("100$1$0$ANNA$\0"s, ReadBytes("home/.local/share/talus/talus130.sys"));
    // The time 4321 has 4 digits where the default 5999999 has 7, so the file is 3 bytes shorter
    // than the default ranking file.
    EXPECT_EQ(13261u - 3, ReadBytes("home/.local/share/talus/talus130.dat").size());
    // Only the new folder tree was added; the working folder's settings file is untouched.
    EXPECT_EQ((std::vector<std::string>{"home", "talus130.sys"}), Names());

    game = GameState{};
    LoadRecords();
    EXPECT_STREQ("ANNA", game.records.playerName);
    EXPECT_EQ(100, game.records.volumeSetting);
    EXPECT_EQ(4321, game.records.stageRanking[3][0].timeMs);
}

TEST_F(RecordSaveFolder, WithoutASaveFolderNothingIsReadOrWritten)
{
    // A plain file named "blocked" keeps the folder "blocked/talus" from being made.
    WriteBytes("blocked", "a file where the folder would go");
    const FileRoots cases[] = {FileRoots{"", "blocked/talus"}, FileRoots{"", "", false}};
    for (const FileRoots& roots : cases) {
        SCOPED_TRACE(roots.save);
        SetFileRoots(roots);
        game = GameState{};
        LoadRecords();
        EXPECT_EQ(0, game.records.allCleared) << "defaults, not the working folder's settings";
        game.records.allCleared = 1;
        EXPECT_EQ(0, SaveRecords());
        // Neither case may create files, so the working folder keeps only "blocked" and its
        // untouched settings file.
        EXPECT_EQ((std::vector<std::string>{"blocked", "talus130.sys"}), Names());
        EXPECT_EQ("1$0$1$CWD$\0"s, ReadBytes("talus130.sys"));
    }
}

}  // namespace
