// The two save files. Every field is text ended by "$"; one NUL ends the file.
//
// Reading never trusts the file: only a field ended by "$" is stored, so a file
// that ends early keeps what was read and leaves the rest at their defaults;
// names keep their first 7 characters; numbers are summed digit by digit in
// unsigned 32-bit arithmetic that wraps, so any characters give a defined value
// (a non-digit counts as its code minus '0').
//
// Writing never loses the old file: the bytes go to a temporary file that is
// flushed to the disk and only then renamed over the old one.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "records/records.h"
#include "state/game_state.h"

namespace {

constexpr char kRankingFile[] = "talus130.dat";
constexpr char kSettingsFile[] = "talus130.sys";
constexpr char kSeparator = '$';
// "$" ends a field, so a name typed with it is saved with this instead.
constexpr char kSeparatorInName = 'S';
constexpr int kEntryCount = kStageCount * kPlaces + kPlaces;
constexpr RecordBook kDefaults{};

// Stage 0 places 0..9, stage 1, ..., stage 49, then the total places 0..9.
RankEntry& EntryAt(RecordBook& records, int index)
{
    if (index < kStageCount * kPlaces) {
        return records.stageRanking[index / kPlaces][index % kPlaces];
    }
    return records.totalRanking[index - kStageCount * kPlaces];
}

// Each reader returns 0, storing nothing, when the file ends before the "$".
int ReadNumber(FILE* file, int32_t* out)
{
    uint32_t value = 0;
    for (int c = std::fgetc(file); c != kSeparator; c = std::fgetc(file)) {
        if (c == EOF) {
            return 0;
        }
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    *out = static_cast<int32_t>(value);
    return 1;
}

int ReadNumber(FILE* file, double* out)
{
    int32_t value = 0;
    if (!ReadNumber(file, &value)) {
        return 0;
    }
    *out = value;
    return 1;
}

int ReadText(FILE* file, char (&out)[8])
{
    char text[8] = {};
    size_t length = 0;
    for (int c = std::fgetc(file); c != kSeparator; c = std::fgetc(file)) {
        if (c == EOF) {
            return 0;
        }
        if (length < sizeof text - 1) {
            text[length++] = static_cast<char>(c);
        }
    }
    std::memcpy(out, text, sizeof text);
    return 1;
}

int ReadEntry(FILE* file, RankEntry* entry)
{
    return ReadNumber(file, &entry->timeMs) && ReadNumber(file, &entry->year) && ReadNumber(file, &entry->month)
           && ReadNumber(file, &entry->day) && ReadNumber(file, &entry->hour) && ReadNumber(file, &entry->minute)
           && ReadText(file, entry->name);
}

int ReadSettings(FILE* file, RecordBook* records)
{
    return ReadNumber(file, &records->volumeSetting) && ReadNumber(file, &records->showBrokenBlocks)
           && ReadNumber(file, &records->allCleared) && ReadText(file, records->playerName);
}

void LoadRankings(RecordBook& records)
{
    for (int i = 0; i < kEntryCount; ++i) {
        EntryAt(records, i) = RankEntry{};
    }
    FILE* file = std::fopen(kRankingFile, "rb");
    if (!file) {
        return;
    }
    int read = 0;
    while (read < kEntryCount && ReadEntry(file, &EntryAt(records, read))) {
        ++read;
    }
    std::fclose(file);
}

void LoadSettings(RecordBook& records)
{
    records.volumeSetting = kDefaults.volumeSetting;
    records.showBrokenBlocks = kDefaults.showBrokenBlocks;
    records.allCleared = kDefaults.allCleared;
    std::memcpy(records.playerName, kDefaults.playerName, sizeof records.playerName);
    FILE* file = std::fopen(kSettingsFile, "rb");
    if (!file) {
        return;
    }
    ReadSettings(file, &records);
    std::fclose(file);
}

// Written as unsigned 32-bit, which the wrapping reader turns back into the
// same value, so even a negative number from a damaged file survives a save.
void AppendNumber(std::string& out, int32_t value)
{
    out += std::to_string(static_cast<uint32_t>(value));
    out += kSeparator;
}

void AppendName(std::string& out, const char (&name)[8])
{
    for (size_t i = 0; i < sizeof name - 1 && name[i] != '\0'; ++i) {
        out += name[i] == kSeparator ? kSeparatorInName : name[i];
    }
    out += kSeparator;
}

std::string SettingsBytes(const RecordBook& records)
{
    std::string out;
    AppendNumber(out, static_cast<int32_t>(records.volumeSetting));
    AppendNumber(out, records.showBrokenBlocks);
    AppendNumber(out, records.allCleared);
    AppendName(out, records.playerName);
    out += '\0';
    return out;
}

std::string RankingBytes(RecordBook& records)
{
    std::string out;
    for (int i = 0; i < kEntryCount; ++i) {
        const RankEntry& entry = EntryAt(records, i);
        for (int32_t number : {entry.timeMs, entry.year, entry.month, entry.day, entry.hour, entry.minute}) {
            AppendNumber(out, number);
        }
        AppendName(out, entry.name);
    }
    out += '\0';
    return out;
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
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0
                   && fsync(fileno(file)) == 0;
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
    LoadRankings(game.records);
    LoadSettings(game.records);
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
