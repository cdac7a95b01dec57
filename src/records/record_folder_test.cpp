// Saving into the folder as a player finds it: files and folders the player may
// not write, files shared with others, links, and names that are no plain files.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "records/records.h"
#include "support/player_process.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::string_literals;

const std::string kOldSettings = "1$0$0$OLD$\0"s;
const std::string kOldRanking = "9$9$9$9$9$9$OLD$\0"s;
// What the records of every test save as.
const std::string kNewSettings = "64$1$1$$\0"s;
// The test records are the defaults with time 8 in place of the first entry's 5999999.
const std::string kNewRankingStart = "8$0$0$0$0$0$NoEntry$5999999$";
// The one-digit 8 replaces a seven-digit time, so the file is 6 bytes shorter.
const size_t kNewRankingSize = 13261 - 6;  // the time 8 in place of 5999999

struct stat Status(const char* path)
{
    // lstat looks at a link itself rather than its target, so the tests can tell a link kept from
    // a link replaced.
    struct stat status {};
    EXPECT_EQ(0, lstat(path, &status)) << path;
    return status;
}

// The mask keeps the permission bits together with the setuid, setgid and sticky bits, and drops
// the file type.
mode_t ModeOf(const char* path) { return Status(path).st_mode & 07777; }

bool IsNewRanking(const std::string& bytes) { return bytes.compare(0, kNewRankingStart.size(), kNewRankingStart) == 0; }

class RecordFolder : public ScratchFolder {
protected:
    // The folder and "elsewhere" go to the player, whom the saves run as. allCleared 1 and time 8
    // make the new bytes differ from any old file.
    void SetUp() override
    {
        ScratchFolder::SetUp();
        GiveTo(folder_.c_str(), kPlayerId);
        ASSERT_EQ(0, mkdir("elsewhere", 0755));
        GiveTo("elsewhere", kPlayerId);
        LoadRecords();
        game.records.allCleared = 1;
        game.records.stageRanking[0][0].timeMs = 8;
    }

    // The owner changes last, after the bytes and the mode are in place.
    static void Put(const char* name, const std::string& bytes, mode_t mode, uid_t owner = kPlayerId)
    {
        WriteBytes(name, bytes);
        ASSERT_EQ(0, chmod(name, mode));
        GiveTo(name, owner);
    }

    static int SaveAsPlayer()
    {
        return RunAsPlayer([] { return SaveRecords(); });
    }

    const std::vector<std::string> kSaveFiles{"elsewhere", "talus130.dat", "talus130.sys"};
};

TEST_F(RecordFolder, AReadOnlySaveFileStaysAsItWas)
{
    // Another user's read-only file: the player can neither write it nor, by the checks below,
    // replace it.
    Put("talus130.sys", kOldSettings, 0444, kOtherUserId);
    Put("talus130.dat", kOldRanking, 0644);
    const struct stat before = Status("talus130.sys");
    EXPECT_EQ(0, SaveAsPlayer());

    const struct stat after = Status("talus130.sys");
    EXPECT_EQ(kOldSettings, ReadBytes("talus130.sys"));
    // The same inode shows the old file was neither renamed over nor deleted and made again.
    EXPECT_EQ(before.st_ino, after.st_ino) << "the same file, not a replacement";
    EXPECT_EQ(before.st_uid, after.st_uid);
    EXPECT_EQ(0444u, after.st_mode & 07777);
    EXPECT_TRUE(IsNewRanking(ReadBytes("talus130.dat"))) << "the other file is still saved";
    EXPECT_EQ(kSaveFiles, Names());
}

TEST_F(RecordFolder, AFolderThatTakesNoNewFilesStillHasItsFilesWritten)
{
    const struct {
        const char* what;
        bool rankingThere;
        int saved;
    } cases[] = {{"both files there", true, 1}, {"no ranking file yet", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown and SetUp give each case a fresh folder and freshly loaded records.
        TearDown();
        SetUp();
        Put("talus130.sys", kOldSettings, 0640);
        if (c.rankingThere)
            Put("talus130.dat", kOldRanking + std::string(100, '#'), 0604);
        const ino_t rankingFile = c.rankingThere ? Status("talus130.dat").st_ino : 0;
        // Mode 0555 lets the player write existing files but not create any name, so no temporary
        // file can be made and a missing ranking file cannot be created, which makes the save
        // return 0.
        ASSERT_EQ(0, chmod(folder_.c_str(), 0555));
        EXPECT_EQ(c.saved, SaveAsPlayer());
        ASSERT_EQ(0, chmod(folder_.c_str(), 0755));

        EXPECT_EQ(kNewSettings, ReadBytes("talus130.sys"));
        EXPECT_EQ(0640u, ModeOf("talus130.sys"));
        if (c.rankingThere) {
            const std::string ranking = ReadBytes("talus130.dat");
            EXPECT_TRUE(IsNewRanking(ranking));
            EXPECT_EQ(kNewRankingSize, ranking.size()) << "the longer old file is cut to the new length";
            EXPECT_EQ(0604u, ModeOf("talus130.dat"));
            EXPECT_EQ(rankingFile, Status("talus130.dat").st_ino);
            EXPECT_EQ(kSaveFiles, Names());
        } else {
            EXPECT_EQ((std::vector<std::string>{"elsewhere", "talus130.sys"}), Names());
        }
    }
}

TEST_F(RecordFolder, ReplacementsKeepThePermissionBitsAndNewFilesFollowTheUmask)
{
    Put("talus130.sys", kOldSettings, 0604);
    EXPECT_EQ(1, RunAsPlayer([] {
                  // Umask 027 clears group write and every bit for others, so the newly made
                  // ranking file ends up 0640. The replaced settings file keeps its 0604,
                  // other-read bit included.
                  umask(027);
                  return SaveRecords();
              }));
    EXPECT_EQ(kNewSettings, ReadBytes("talus130.sys"));
    EXPECT_EQ(0604u, ModeOf("talus130.sys"));
    EXPECT_EQ(0640u, ModeOf("talus130.dat"));
    EXPECT_EQ(kSaveFiles, Names());
}

TEST_F(RecordFolder, AFileSharedWithOthersStaysShared)
{
    // Another player's file that everyone may write, and a file with a second name.
    Put("talus130.sys", kOldSettings, 0666, kOtherUserId);
    Put("talus130.dat", kOldRanking, 0644);
    // A second hard link shows whether the save wrote the existing file in place or put a new file
    // under the name.
    ASSERT_EQ(0, link("talus130.dat", "elsewhere/copy.dat"));
    const struct stat settings = Status("talus130.sys");
    EXPECT_EQ(1, SaveAsPlayer());

    EXPECT_EQ(kNewSettings, ReadBytes("talus130.sys"));
    EXPECT_EQ(settings.st_uid, Status("talus130.sys").st_uid);
    EXPECT_EQ(settings.st_gid, Status("talus130.sys").st_gid);
    EXPECT_EQ(0666u, ModeOf("talus130.sys"));
    EXPECT_TRUE(IsNewRanking(ReadBytes("elsewhere/copy.dat")));
    // Both names still share one inode, so the file behind the second name was written too.
    EXPECT_EQ(Status("elsewhere/copy.dat").st_ino, Status("talus130.dat").st_ino);
    EXPECT_EQ(kSaveFiles, Names());
}

TEST_F(RecordFolder, SaveFilesThatAreLinksAreWrittenThroughTheLinks)
{
    Put("elsewhere/settings", kOldSettings, 0600);
    ASSERT_EQ(0, symlink("elsewhere/settings", "talus130.sys"));
    // The link points to a file that does not exist yet, so the save has to create it through the
    // link.
    ASSERT_EQ(0, symlink("elsewhere/ranking", "talus130.dat"));  // its file is yet to be made
    EXPECT_EQ(1, SaveAsPlayer());

    for (const char* name : {"talus130.sys", "talus130.dat"})
        EXPECT_TRUE(S_ISLNK(Status(name).st_mode)) << name;
    EXPECT_EQ(kNewSettings, ReadBytes("elsewhere/settings"));
    EXPECT_EQ(0600u, ModeOf("elsewhere/settings"));
    EXPECT_TRUE(IsNewRanking(ReadBytes("elsewhere/ranking")));
    EXPECT_EQ(kSaveFiles, Names());
    EXPECT_EQ((std::vector<std::string>{"ranking", "settings"}), Names("elsewhere"));
}

TEST_F(RecordFolder, ALinkAtATemporaryNameIsNeverFollowed)
{
    // The target sits outside the save folder; writing through either temporary name would change
    // its contents.
    Put("elsewhere/outside", "outside", 0644);
    Put("talus130.sys", kOldSettings, 0644);
    for (const char* name : {"talus130.sys.tmp", "talus130.dat.tmp"})
        ASSERT_EQ(0, symlink("elsewhere/outside", name));
    EXPECT_EQ(1, SaveAsPlayer());

    EXPECT_EQ("outside", ReadBytes("elsewhere/outside"));
    EXPECT_TRUE(S_ISREG(Status("talus130.sys").st_mode));
    EXPECT_TRUE(S_ISREG(Status("talus130.dat").st_mode));
    EXPECT_EQ(kNewSettings, ReadBytes("talus130.sys"));
    EXPECT_TRUE(IsNewRanking(ReadBytes("talus130.dat")));
    for (const char* name : {"talus130.sys.tmp", "talus130.dat.tmp"})
        EXPECT_TRUE(S_ISLNK(Status(name).st_mode)) << name << " is not the game's to touch";
}

TEST_F(RecordFolder, NamesThatAreNoPlainFilesAreNeitherReadNorReplaced)
{
    // Reading /dev/zero or a FIFO with no writer would never end, and neither is a plain file to
    // replace.
    ASSERT_EQ(0, symlink("/dev/zero", "talus130.sys"));
    ASSERT_EQ(0, mkfifo("talus130.dat", 0666));
    GiveTo("talus130.dat", kPlayerId);
    // Reading either would never end; the alarm turns that into a failure.
    const int result = RunAsPlayer([] {
        // alarm ends the process after 10 seconds if loading blocks, which the test sees as a
        // failure.
        alarm(10);
        LoadRecords();
        const bool defaults = game.records.volumeSetting == 64 && game.records.totalRanking[9].timeMs == 5999999;
        // The 2 marks a load that did not give the defaults, kept apart from SaveRecords' own 0 or
        // 1.
        return defaults ? SaveRecords() : 2;
    });
    EXPECT_EQ(0, result);
    char target[32] = {};
    // readlink writes no NUL, so the zeroed buffer and the size minus one keep the text terminated
    // for the comparison.
    EXPECT_GT(readlink("talus130.sys", target, sizeof target - 1), 0);
    EXPECT_STREQ("/dev/zero", target);
    EXPECT_TRUE(S_ISFIFO(Status("talus130.dat").st_mode));
    EXPECT_EQ(kSaveFiles, Names());
}

}  // namespace
