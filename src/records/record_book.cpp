// The rankings in memory: inserting a run's time, the reset, the volume rule
// and the text forms of times and dates.
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/host.h"
#include "records/records.h"
#include "sound/sonara.h"
#include "state/game_state.h"

namespace {

// Equal times go below the old entry: the older run keeps the better place.
void InsertTime(RankEntry (&table)[kPlaces], int32_t timeMs, int32_t* placement)
{
    int place = 0;
    while (place < kPlaces && table[place].timeMs <= timeMs)
        ++place;
    if (place == kPlaces)
        return;
    const LocalTime now = GetLocalTime();
    for (int k = kPlaces - 2; k >= place; --k)
        table[k + 1] = table[k];
    RankEntry& entry = table[place];
    entry.timeMs = timeMs;
    entry.year = now.year;
    entry.month = now.month;
    entry.day = now.day;
    entry.hour = now.hour;
    entry.minute = now.minute;
    std::memcpy(entry.name, game.records.playerName, sizeof entry.name);
    entry.name[sizeof entry.name - 1] = '\0';
    *placement = place;
}

}  // namespace

void InsertStageTime(int stage)
{
    assert(stage >= 0 && stage < kStageCount);
    RecordBook& records = game.records;
    records.stagePlacement[stage] = kPlaces;
    InsertTime(records.stageRanking[stage], game.run.stageTimes[stage], &records.stagePlacement[stage]);
}

void InsertTotalTime() { InsertTime(game.records.totalRanking, game.run.totalTime, &game.records.totalPlacement); }

void ResetPlacements()
{
    for (int32_t& placement : game.records.stagePlacement)
        placement = kPlaces;
    game.records.totalPlacement = kPlaces;
}

void ResetRecordBook()
{
    // Whether the files were read is not part of the data being reset.
    const int32_t loaded = game.records.loaded;
    game.records = RecordBook{};
    game.records.loaded = loaded;
    ApplyVolumeSetting();
    ResetPlacements();
}

int32_t VolumeAttenuation(double volumeSetting)
{
    // Only a damaged settings file gives a value off the slider; clamping keeps
    // the power real and the result within -10000..0.
    const double v = std::fmin(std::fmax(volumeSetting, 0.0), 128.0);
    return static_cast<int32_t>(std::trunc((1.0 - std::pow(v / 128.0, 0.1)) * -10000.0));
}

void ApplyVolumeSetting() { SonaraSetMasterVolume(VolumeAttenuation(game.records.volumeSetting)); }

void FormatTime(int32_t timeMs, char* out, size_t size)
{
    const int32_t minutes = timeMs / 60000;
    const int32_t seconds = timeMs % 60000 / 1000;
    const int32_t hundredths = (timeMs - (minutes * 60 + seconds) * 1000) / 10;
    std::snprintf(out, size, "%2.2dm%2.2ds%2.2d", minutes, seconds, hundredths);
}

void FormatDate(const RankEntry& entry, char* out, size_t size)
{
    std::snprintf(out, size, "%4.4d/%2.2d/%2.2d %2.2d:%2.2d", entry.year, entry.month, entry.day, entry.hour,
                  entry.minute);
}
