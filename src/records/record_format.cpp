// The text of the save files. Reading never trusts the bytes: only a field
// ended by "$" is stored, so bytes that end early keep what was read and leave
// the rest at their defaults; names keep their first 7 characters; numbers are
// summed digit by digit in unsigned 32-bit arithmetic that wraps, so any
// characters give a defined value (a non-digit counts as its code minus '0').
#include "records/record_format.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kSeparator = '$';
// "$" ends a field, so a name typed with it is saved with this instead.
constexpr char kSeparatorInName = 'S';
constexpr size_t kStagePlaces = sizeof(RecordBook::stageRanking) / sizeof(RankEntry);
constexpr RecordBook kDefaults{};

// Stage 0 places 0..9, stage 1, ..., stage 49, then the total places 0..9.
template <typename Book>
auto& EntryAt(Book& records, size_t index)
{
    if (index < kStagePlaces)
        return records.stageRanking[index / kPlaces][index % kPlaces];
    return records.totalRanking[index - kStagePlaces];
}

// Each reader returns 0, storing nothing, when the bytes end before the "$".
int ReadNumber(std::string_view& bytes, int32_t* out)
{
    const size_t end = bytes.find(kSeparator);
    if (end == std::string_view::npos)
        return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < end; ++i)
        value = value * 10u + static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]) - '0');
    bytes.remove_prefix(end + 1);
    *out = static_cast<int32_t>(value);
    return 1;
}

int ReadNumber(std::string_view& bytes, double* out)
{
    int32_t value = 0;
    if (!ReadNumber(bytes, &value))
        return 0;
    *out = value;
    return 1;
}

int ReadText(std::string_view& bytes, char (&out)[8])
{
    const size_t end = bytes.find(kSeparator);
    if (end == std::string_view::npos)
        return 0;
    const size_t length = end < sizeof out - 1 ? end : sizeof out - 1;
    std::memset(out, 0, sizeof out);
    std::memcpy(out, bytes.data(), length);
    bytes.remove_prefix(end + 1);
    return 1;
}

int ReadEntry(std::string_view& bytes, RankEntry* entry)
{
    return ReadNumber(bytes, &entry->timeMs) && ReadNumber(bytes, &entry->year) && ReadNumber(bytes, &entry->month)
           && ReadNumber(bytes, &entry->day) && ReadNumber(bytes, &entry->hour) && ReadNumber(bytes, &entry->minute)
           && ReadText(bytes, entry->name);
}

int ReadSettings(std::string_view& bytes, RecordBook& records)
{
    return ReadNumber(bytes, &records.volumeSetting) && ReadNumber(bytes, &records.showBrokenBlocks)
           && ReadNumber(bytes, &records.allCleared) && ReadText(bytes, records.playerName);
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
    for (size_t i = 0; i < sizeof name - 1 && name[i] != '\0'; ++i)
        out += name[i] == kSeparator ? kSeparatorInName : name[i];
    out += kSeparator;
}

}  // namespace

void ParseRankings(std::string_view bytes, RecordBook& records)
{
    bytes = bytes.substr(0, kMaxRankingFileSize);
    for (size_t i = 0; i < kSavedEntries; ++i) {
        EntryAt(records, i) = RankEntry{};
    }
    size_t read = 0;
    while (read < kSavedEntries && ReadEntry(bytes, &EntryAt(records, read)))
        ++read;
}

void ParseSettings(std::string_view bytes, RecordBook& records)
{
    bytes = bytes.substr(0, kMaxSettingsFileSize);
    records.volumeSetting = kDefaults.volumeSetting;
    records.showBrokenBlocks = kDefaults.showBrokenBlocks;
    records.allCleared = kDefaults.allCleared;
    std::memcpy(records.playerName, kDefaults.playerName, sizeof records.playerName);
    ReadSettings(bytes, records);
}

std::string RankingBytes(const RecordBook& records)
{
    std::string out;
    out.reserve(kMaxRankingFileSize);
    for (size_t i = 0; i < kSavedEntries; ++i) {
        const RankEntry& entry = EntryAt(records, i);
        for (int32_t number : {entry.timeMs, entry.year, entry.month, entry.day, entry.hour, entry.minute})
            AppendNumber(out, number);
        AppendName(out, entry.name);
    }
    out += '\0';
    return out;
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
