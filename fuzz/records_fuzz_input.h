#pragma once
// How a fuzz input becomes the two save files: the first byte is the length
// of "talus130.sys", whose bytes follow (fewer when the input ends first);
// the rest is "talus130.dat".
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "records/record_format.h"
#include "state/record_book.h"

struct SaveFileInput {
    std::string_view settings;
    std::string_view ranking;
};

inline SaveFileInput SplitSaveFiles(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    if (size == 0)
        return {};
    const size_t settingsSize = data[0] < size - 1 ? data[0] : size - 1;
    return {{bytes + 1, settingsSize}, {bytes + 1 + settingsSize, size - 1 - settingsSize}};
}

inline void ParseSaveFiles(const SaveFileInput& input, RecordBook& records)
{
    ParseSettings(input.settings, records);
    ParseRankings(input.ranking, records);
}

inline bool NamesAreTerminated(const RecordBook& records)
{
    auto terminated = [](const char(&name)[8]) { return std::memchr(name, '\0', sizeof name) != nullptr; };
    for (const auto& stage : records.stageRanking)
        for (const RankEntry& entry : stage)
            if (!terminated(entry.name))
                return false;
    for (const RankEntry& entry : records.totalRanking)
        if (!terminated(entry.name))
            return false;
    return terminated(records.playerName);
}
