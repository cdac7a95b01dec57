// The two save files, in the save folder the platform keeps for them.
//
// Reading takes plain files only, never waits on a pipe or a device, and
// stops at the longest file the game writes.
//
// Writing never leaves a damaged file where a whole one stood: the bytes go
// to a fresh temporary file beside the old one, flushed to the disk and only
// then renamed over it. A save name that is a link is written through the
// link. Where no temporary file can stand in for the old one (the folder takes
// no new files, the file belongs to someone else, or it has a second name) the
// file is overwritten in place and then cut to its new length. A file the
// player may not write, or a name that is no plain file, stays as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_roots.h"
#include "platform/journal.h"
#include "records/record_format.h"
#include "records/records.h"
#include "state/game_state.h"

namespace {

constexpr char kRankingFile[] = "talus130.dat";
constexpr char kSettingsFile[] = "talus130.sys";
// Links that lead on further than this are taken for a loop.
constexpr int kMaxLinks = 40;

// What became of a save through a temporary file.
enum class Replacement { Done, NotPossible, WriteFailed };

// At most `limit` bytes of a plain file; anything else gives no bytes.
std::string ReadSaveFile(const char* path, size_t limit)
{
    std::string bytes;
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return bytes;
    struct stat status {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(limit);
        size_t got = 0;
        while (got < limit) {
            const ssize_t count = read(file, bytes.data() + got, limit - got);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            got += static_cast<size_t>(count);
        }
        bytes.resize(got);
    }
    close(file);
    return bytes;
}

int WriteAll(int file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = pwrite(file, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return 0;
        done += static_cast<size_t>(count);
    }
    return 1;
}

// The file a save name stands for once every link on the way is followed;
// empty for links that loop.
std::string FollowLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0) {
            return path;  // no link: this is the file, whether it exists or not
        }
        if (static_cast<size_t>(length) == sizeof target)
            return "";
        std::string next(target, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next.insert(0, path, 0, slash + 1);
        path = next;
    }
    return "";
}

// What a plain create would give; the umask is read by setting it back.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Puts `bytes` at `path` through a new temporary file in the same folder that
// takes the old file's owner and permission bits (`old`, null when there is
// no old file).
Replacement ReplaceThroughTemporary(const std::string& path, const std::string& bytes, const struct stat* old)
{
    std::string temporary = path + ".XXXXXX.tmp";
    const int file = mkstemps(temporary.data(), 4);  // created exclusively, never through a link
    if (file < 0)
        return Replacement::NotPossible;
    const bool likeOld = old ? fchown(file, old->st_uid, old->st_gid) == 0 && fchmod(file, old->st_mode & 07777) == 0
                             : fchmod(file, NewFileMode()) == 0;
    const bool written = likeOld && WriteAll(file, bytes) && fsync(file) == 0;
    const bool closed = close(file) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0)
        return Replacement::Done;
    unlink(temporary.c_str());
    return !likeOld || (written && closed) ? Replacement::NotPossible : Replacement::WriteFailed;
}

// Risks a half-written file if the writing fails, but never cuts the old file
// short before the new bytes are in.
int OverwriteInPlace(int file, const std::string& bytes)
{
    return WriteAll(file, bytes) && ftruncate(file, static_cast<off_t>(bytes.size())) == 0 && fsync(file) == 0;
}

// Returns 1 once the save file at `savePath` holds exactly `bytes`.
int SaveFile(const std::string& savePath, const std::string& bytes)
{
    const std::string path = FollowLinks(savePath);
    if (path.empty())
        return 0;
    const int file = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return errno == ENOENT && ReplaceThroughTemporary(path, bytes, nullptr) == Replacement::Done;
    struct stat status {};
    int saved = 0;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        // A rename would leave a second name with the old records.
        const Replacement replacement =
            status.st_nlink == 1 ? ReplaceThroughTemporary(path, bytes, &status) : Replacement::NotPossible;
        saved = replacement == Replacement::Done
                || (replacement == Replacement::NotPossible && OverwriteInPlace(file, bytes));
    }
    close(file);
    return saved;
}

// Reads and writes go through the journal by the file's name: a replay gives
// back what the recorded run read, and writes nothing.
std::string ReadJournaledFile(const char* name, size_t limit)
{
    std::string bytes = ReadSaveFile(SaveFilePath(name).c_str(), limit);
    JournalFileRead(name, &bytes);
    return bytes;
}

int SaveJournaledFile(const char* name, const std::string& bytes)
{
    return !JournalFileWrite(name, bytes) || SaveFile(SaveFilePath(name), bytes);
}

}  // namespace

void LoadRecords()
{
    ParseRankings(ReadJournaledFile(kRankingFile, kMaxRankingFileSize), game.records);
    ParseSettings(ReadJournaledFile(kSettingsFile, kMaxSettingsFileSize), game.records);
    game.records.loaded = 1;
}

int SaveRecords()
{
    // Records never read in this process must not replace the player's files.
    if (!game.records.loaded)
        return 0;
    // A save folder that cannot be made takes no files, like any folder that
    // takes none: the saves below then fail quietly.
    MakeSaveFolder();
    const int settingsSaved = SaveJournaledFile(kSettingsFile, SettingsBytes(game.records));
    const int rankingsSaved = SaveJournaledFile(kRankingFile, RankingBytes(game.records));
    return settingsSaved && rankingsSaved;
}
