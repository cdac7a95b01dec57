// The two save files in the working folder.
//
// Writing never loses the old file: the bytes go to a temporary file that is
// flushed to the disk and only then renamed over the old one.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "records/record_format.h"
#include "records/records.h"
#include "shell/game_state.h"

namespace {

constexpr char kRankingFile[] = "talus130.dat";
constexpr char kSettingsFile[] = "talus130.sys";

// A file that cannot be opened gives no bytes.
std::string ReadSaveFile(const char* path)
{
    std::string bytes;
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        return bytes;
    }
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        bytes.append(buffer, got);
    }
    std::fclose(file);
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
    ParseRankings(ReadSaveFile(kRankingFile), game.records);
    ParseSettings(ReadSaveFile(kSettingsFile), game.records);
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
