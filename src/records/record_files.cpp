// The two save files in the working folder.
//
// Reading takes plain files only, never waits on a pipe or a device, and
// stops at the longest file the game writes.
//
// Writing never loses the old file: the bytes go to a temporary file that is
// flushed to the disk and only then renamed over the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "records/record_format.h"
#include "records/records.h"
#include "shell/game_state.h"

namespace {

constexpr char kRankingFile[] = "talus130.dat";
constexpr char kSettingsFile[] = "talus130.sys";

// At most `limit` bytes of a plain file; anything else gives no bytes.
std::string ReadSaveFile(const char* path, size_t limit)
{
    std::string bytes;
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        return bytes;
    }
    struct stat status {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(limit);
        size_t got = 0;
        while (got < limit) {
            const ssize_t count = read(file, bytes.data() + got, limit - got);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            got += static_cast<size_t>(count);
        }
        bytes.resize(got);
    }
    close(file);
    return bytes;
}

// Returns 1 once `path` holds exactly `bytes`; on any failure the old file
// is left as it was and the temporary file is removed.
int ReplaceFile(const char* path, const std::string& bytes)
{
    const std::string temporary = std::string(path) + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return 0;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                   std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}

}  // namespace

void LoadRecords()
{
    ParseRankings(ReadSaveFile(kRankingFile, kMaxRankingFileSize), game.records);
    ParseSettings(ReadSaveFile(kSettingsFile, kMaxSettingsFileSize), game.records);
    game.records.loaded = 1;
}

int SaveRecords()
{
    // Records never read in this process must not replace the player's files.
    if (!game.records.loaded) {
        return 0;
    }
    const int settingsSaved = ReplaceFile(kSettingsFile, SettingsBytes(game.records));
    const int rankingsSaved = ReplaceFile(kRankingFile, RankingBytes(game.records));
    return settingsSaved && rankingsSaved;
}
