#pragma once
// Records: the two save files, the rankings, the volume rule and the text
// forms of times and dates that every screen shows the same way.
#include <cstddef>
#include <cstdint>

#include "state/record_book.h"

// Fills game.records from "talus130.dat" and "talus130.sys" in the working
// folder; a missing file gives its defaults. Marks the records as loaded.
void LoadRecords();
// Writes both files; a file that cannot be written stays as it was. Does
// nothing when the records were never loaded in this process. Returns 1 when
// both files were written.
int SaveRecords();

// Enters the run's time of `stage` (0..49) into that stage's ranking and sets
// its stagePlacement (10 when the time did not rank).
void InsertStageTime(int stage);
// Enters game.run.totalTime into totalRanking and sets totalPlacement.
void InsertTotalTime();
// Every stagePlacement and totalPlacement to 10: no entry made by this run.
void ResetPlacements();
// Back to every default, volume applied, placements 10. Files are untouched.
void ResetRecordBook();

// Master volume in hundredths of a decibel for a slider value 0..128.
int32_t VolumeAttenuation(double volumeSetting);
void ApplyVolumeSetting();

// "%2.2dm%2.2ds%2.2d"; minutes may take more than two digits.
constexpr size_t kTimeTextSize = 16;
void FormatTime(int32_t timeMs, char* out, size_t size);
// "%4.4d/%2.2d/%2.2d %2.2d:%2.2d"; an empty entry gives 0000/00/00 00:00.
constexpr size_t kDateTextSize = 64;
void FormatDate(const RankEntry& entry, char* out, size_t size);
