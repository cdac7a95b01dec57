#pragma once
// The bytes of the two save files, apart from the files that hold them. Every
// field is text ended by "$"; one NUL ends the file.
#include <cstddef>
#include <string>
#include <string_view>

#include "state/record_book.h"

// The longest files the game writes. A number is written as unsigned 32-bit,
// so it takes at most the 10 digits of 4294967295; a name at most 7
// characters. Each field adds its "$" and each file its closing NUL. Nothing
// past these sizes is ever read.
constexpr size_t kSavedEntries =
    (sizeof(RecordBook::stageRanking) + sizeof(RecordBook::totalRanking)) / sizeof(RankEntry);  // 510
constexpr size_t kMaxNumberDigits = 10;
constexpr size_t kMaxNameLength = 7;
constexpr size_t kMaxEntrySize = 6 * (kMaxNumberDigits + 1) + kMaxNameLength + 1;             // 74
constexpr size_t kMaxRankingFileSize = kSavedEntries * kMaxEntrySize + 1;                     // 37741
constexpr size_t kMaxSettingsFileSize = 3 * (kMaxNumberDigits + 1) + kMaxNameLength + 1 + 1;  // 42

// Fill the rankings or the settings of `records` from the bytes of
// "talus130.dat" or "talus130.sys"; the fields that the bytes do not complete
// within the longest file's size keep their defaults, so no bytes at all give
// the defaults.
void ParseRankings(std::string_view bytes, RecordBook& records);
void ParseSettings(std::string_view bytes, RecordBook& records);

std::string RankingBytes(const RecordBook& records);
std::string SettingsBytes(const RecordBook& records);
