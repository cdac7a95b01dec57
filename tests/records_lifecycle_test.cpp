// The save files across a whole run of the program, through the real loop:
// read at start-up, written at the quit, never lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "sound/sonara.h"
#include "state/game_state.h"
#include "support/headless_game.h"
#include "support/player_process.h"

namespace {

using namespace std::string_literals;

// Loadable, but not as the game writes them (no NUL, one short ranking).
const std::string kOddSettings = "100$0$1$BOB$";
const std::string kOddRanking = "83450$2001$3$5$14$7$ABC$";

// 510 empty entries of seven $-ended fields, 26 bytes each, followed by one NUL. That is 13261
// bytes.
std::string DefaultRanking()
{
    std::string bytes;
    for (int i = 0; i < 510; ++i)
        bytes += "5999999$0$0$0$0$0$NoEntry$";
    return bytes + '\0';
}

class RecordsLifecycle : public HeadlessGame {};

TEST_F(RecordsLifecycle, AQuitBeforeTheRecordsAreReadLeavesTheFilesAlone)
{
    struct {
        const char* what;
        int frames;  // frames run before Esc, -1: the display fails
    } cases[] = {{"Esc before any frame", 0}, {"Esc on the first frame", 1}, {"display failure", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh fixture, so nothing from the last case carries over.
        TearDown();
        SetUp();
        WriteBytes("talus130.sys", kOddSettings);
        WriteBytes("talus130.dat", kOddRanking);
        if (c.frames < 0) {
            HeadlessFailDisplay(true);
            // With the display failing, Start returns 0. In the other cases it returns -1 and the
            // game runs.
            EXPECT_EQ(Start(), 0);
        } else {
            ASSERT_EQ(Start(), -1);
            for (int i = 0; i < c.frames; ++i)
                ASSERT_TRUE(Pass());
            QuitWithEscape();
        }
        // Quit after zero or one frames: both files stay byte for byte as written, even though
        // neither is in the game's own form.
        EXPECT_EQ(kOddSettings, ReadBytes("talus130.sys"));
        EXPECT_EQ(kOddRanking, ReadBytes("talus130.dat"));
    }
}

TEST_F(RecordsLifecycle, AQuitFromTheTitleWritesTheDefaultFiles)
{
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassUntilScene(Title));
    QuitWithEscape();
    // Default settings: 64, 1, 0, an empty name, then a NUL.
    EXPECT_EQ("64$1$0$$\0"s, ReadBytes("talus130.sys"));
    EXPECT_EQ(DefaultRanking(), ReadBytes("talus130.dat"));
}

TEST_F(RecordsLifecycle, StartUpReadsTheFilesAndTheQuitWritesThemBack)
{
    WriteBytes("talus130.sys", kOddSettings);
    WriteBytes("talus130.dat", kOddRanking);
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassUntilScene(Title));
    EXPECT_EQ(100, game.records.volumeSetting);
    EXPECT_STREQ("BOB", game.records.playerName);
    EXPECT_EQ(83450, game.records.stageRanking[0][0].timeMs);
    EXPECT_EQ(10, game.records.stagePlacement[49]);
    EXPECT_EQ(10, game.records.totalPlacement);
    // -243 is the master volume that the saved setting of 100 gives.
    EXPECT_EQ(-243, SonaraGetMasterVolume()) << "the saved volume 100 is applied";
    QuitWithEscape();

    const std::string settings = ReadBytes("talus130.sys");
    const std::string ranking = ReadBytes("talus130.dat");
    // Written back as read, with a NUL added at the end.
    EXPECT_EQ(kOddSettings + '\0', settings);
    EXPECT_EQ(kOddRanking, ranking.substr(0, kOddRanking.size()));
    // The odd entry takes 24 bytes, then come the 509 default entries of 26 bytes each and one
    // NUL: 24 + 13234 + 1 = 13259.
    EXPECT_EQ(13259u, ranking.size());

    // Nothing changed in a second run: the same bytes again.
    TearDown();
    SetUp();
    WriteBytes("talus130.sys", settings);
    WriteBytes("talus130.dat", ranking);
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassUntilScene(Title));
    QuitWithEscape();
    EXPECT_EQ(settings, ReadBytes("talus130.sys"));
    EXPECT_EQ(ranking, ReadBytes("talus130.dat"));
}

TEST_F(RecordsLifecycle, ReadOnlySaveFilesSurviveAWholeRun)
{
    const struct {
        const char* what;
        mode_t folderMode;
    } cases[] = {{"the folder takes new files", 0755}, {"the folder takes none", 0555}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The player owns the folder, but the two files are read-only (0444) and belong to another
        // user. Mode 0755 lets the player make new files in the folder; 0555 does not.
        GiveTo(folder_.c_str(), kPlayerId);
        WriteBytes("talus130.sys", kOddSettings);
        WriteBytes("talus130.dat", kOddRanking);
        for (const char* name : {"talus130.sys", "talus130.dat"}) {
            ASSERT_EQ(0, chmod(name, 0444));
            GiveTo(name, kOtherUserId);
        }
        ASSERT_EQ(0, chmod(folder_.c_str(), c.folderMode));
        // The lambda runs as the player. It returns 2 if the title is never reached and 3 if a
        // pass still runs after Esc; otherwise it returns the game's exit code.
        const int result = RunAsPlayer([this] {
            if (Start() != -1 || !PassUntilScene(Title))
                return 2;
            game.records.allCleared = 0;
            Send(HostMessageKind::KeyDown, 27);
            return Pass() ? 3 : exitCode_;
        });
        // The folder is made writable again before the checks, so the files can be read back and
        // the fixture can reuse the folder.
        ASSERT_EQ(0, chmod(folder_.c_str(), 0755));
        EXPECT_EQ(0, result) << "the game reaches the title and quits";
        EXPECT_EQ(kOddSettings, ReadBytes("talus130.sys"));
        EXPECT_EQ(kOddRanking, ReadBytes("talus130.dat"));
        // Only the two save files are in the folder: no other file was left beside them.
        EXPECT_EQ(std::vector<std::string>({"talus130.dat", "talus130.sys"}), Names());
    }
}

}  // namespace
