/*
 * Checks ResolveFileRoots against a table of machines, each with an executable folder, environment
 * values and options, resolved against a fixed set of folders. Then, inside a scratch folder, it
 * checks how names become paths. It also checks that MakeSaveFolder creates the missing folders
 * with mode 0700, leaves existing ones as they were and returns 0 when it cannot.
 */
#include "platform/file_roots.h"

#include <sys/stat.h>

#include <set>

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace {

// The folders of the machine the cases below are resolved on.
const std::set<std::string> kFolders = {"/usr/share/talus", "/tmp/unpacked/usr/share/talus", "/opt/talus/share/talus"};

// Answers from kFolders alone, so the results do not depend on the machine running the tests.
bool IsKnownFolder(const std::string& path) { return kFolders.count(path) != 0; }

struct RootCase {
    const char* name;
    FileRootSources sources;
    const char* data;
    const char* save;  // nullptr: no save folder
};

constexpr char kShare[] = "../share/talus";

// In the built case, "/home/p/talus/build/release/" plus kShare is not a known folder, so both
// roots stay "". An empty XDG_DATA_HOME falls back to HOME, and HOME's trailing slash is not
// doubled. A data option alone does not stop an installed game from using the player's folder.
const RootCase kCases[] = {
    {"built, run from the repository", {"/home/p/talus/build/release/", kShare, "/home/p/.xdg", "/home/p"}, "", ""},
    {"installed", {"/usr/bin/", kShare, "/home/p/.xdg", "/home/p"}, "/usr/share/talus", "/home/p/.xdg/talus"},
    {"installed, no slash after the folder", {"/usr/bin", kShare, "/x/", "/home/p"}, "/usr/share/talus", "/x/talus"},
    {"installed, moved",
     {"/tmp/unpacked/usr/bin/", kShare, "/d", "/home/p"},
     "/tmp/unpacked/usr/share/talus",
     "/d/talus"},
    {"installed elsewhere", {"/opt/talus/games/", kShare, "/d", "/home/p"}, "/opt/talus/share/talus", "/d/talus"},
    {"XDG_DATA_HOME unset",
     {"/usr/bin/", kShare, nullptr, "/home/p"},
     "/usr/share/talus",
     "/home/p/.local/share/talus"},
    {"XDG_DATA_HOME empty", {"/usr/bin/", kShare, "", "/home/p/"}, "/usr/share/talus", "/home/p/.local/share/talus"},
    {"XDG_DATA_HOME relative",
     {"/usr/bin/", kShare, "xdg", "/home/p"},
     "/usr/share/talus",
     "/home/p/.local/share/talus"},
    {"neither XDG_DATA_HOME nor HOME", {"/usr/bin/", kShare, nullptr, nullptr}, "/usr/share/talus", nullptr},
    {"HOME relative", {"/usr/bin/", kShare, "", "home"}, "/usr/share/talus", nullptr},
    {"executable unknown", {nullptr, kShare, "/d", "/home/p"}, "", ""},
    {"executable folder empty", {"", kShare, "/d", "/home/p"}, "", ""},
    {"both options, built", {"/b/", kShare, "/d", "/home/p", "data", "saves"}, "data", "saves"},
    {"both options, installed", {"/usr/bin/", kShare, "/d", "/home/p", "/data", "/saves"}, "/data", "/saves"},
    {"data option alone, built", {"/b/", kShare, "/d", "/home/p", "data"}, "data", ""},
    {"data option alone, installed", {"/usr/bin/", kShare, "/d", "/home/p", "data"}, "data", "/d/talus"},
    {"save option, nowhere else to save",
     {"/usr/bin/", kShare, nullptr, nullptr, nullptr, "s"},
     "/usr/share/talus",
     "s"},
};

TEST(FileRoots, InstalledGamesSaveInThePlayersDataFolderBuiltOnesInTheWorkingFolder)
{
    for (const RootCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const FileRoots roots = ResolveFileRoots(c.sources, IsKnownFolder);
        EXPECT_EQ(roots.data, c.data);
        EXPECT_EQ(roots.hasSaveFolder, c.save != nullptr);
        if (c.save != nullptr) {
            EXPECT_EQ(roots.save, c.save);
        }
    }
}

// Resets the roots so later tests see the working folder, and restores the umask.
class FileRootFolders : public ScratchFolder {
protected:
    void TearDown() override
    {
        SetFileRoots(FileRoots{});
        umask(previousMask_);
        ScratchFolder::TearDown();
    }

    // With the umask at 0, the modes checked below come from mkdir's 0700 alone.
    mode_t previousMask_ = umask(0);  // shows any mode the code itself did not choose
};

TEST_F(FileRootFolders, NamesBecomePathsInTheirFolders)
{
    struct PathCase {
        FileRoots roots;
        const char* data;
        const char* save;
    };
    const PathCase cases[] = {
        {FileRoots{}, "wave/ball.wav", "talus130.sys"},
        {FileRoots{"/usr/share/talus", "/home/p/.local/share/talus"}, "/usr/share/talus/wave/ball.wav",
         "/home/p/.local/share/talus/talus130.sys"},
        {FileRoots{"data/", "/"}, "data/wave/ball.wav", "/talus130.sys"},
        {FileRoots{"d", "s", false}, "d/wave/ball.wav", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.data);
        SetFileRoots(c.roots);
        EXPECT_EQ(DataFilePath("wave/ball.wav"), c.data);
        EXPECT_EQ(SaveFilePath("talus130.sys"), c.save);
    }
}

TEST_F(FileRootFolders, TheSaveFolderAndTheFoldersAboveItAreMadeForThePlayerAlone)
{
    // "home" is made 0755 beforehand, so MakeSaveFolder has to create only the three folders under
    // it. The trailing slash in the save root must not matter.
    ASSERT_EQ(0, mkdir("home", 0755));
    SetFileRoots(FileRoots{"", "home/.local/share/talus/"});
    EXPECT_EQ(MakeSaveFolder(), 1);
    for (const char* made : {"home/.local", "home/.local/share", "home/.local/share/talus"}) {
        struct stat status {};
        ASSERT_EQ(0, stat(made, &status)) << made;
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << made;
        EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
    }
    struct stat home {};
    ASSERT_EQ(0, stat("home", &home));
    EXPECT_EQ(home.st_mode & 07777, 0755u) << "a folder that was there is left as it was";
    EXPECT_EQ(MakeSaveFolder(), 1) << "a second time finds it there";
}

TEST_F(FileRootFolders, ASaveFolderThatCannotBeMadeIsReported)
{
    // "file" as the save root exists but is not a folder, so the result is 0. "file/talus" cannot
    // be made under a regular file. No save folder gives 0, while the default working folder gives
    // 1.
    WriteBytes("file", "not a folder");
    const struct {
        FileRoots roots;
        int made;
    } cases[] = {
        {FileRoots{"", "file"}, 0},
        {FileRoots{"", "file/talus"}, 0},
        {FileRoots{"", "", false}, 0},
        {FileRoots{}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roots.save);
        SetFileRoots(c.roots);
        EXPECT_EQ(MakeSaveFolder(), c.made);
    }
    EXPECT_EQ(std::vector<std::string>{"file"}, Names());
}

}  // namespace
