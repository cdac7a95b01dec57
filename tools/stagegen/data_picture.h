#pragma once
// The stage picture the game reads: 161 x 136 pixels, 4 bits each, 16 colours; a
// 10 x 5 sheet of 15 x 26 stage cells inside 1-pixel frame lines.
#include <cstdint>
#include <vector>

#include "stage_source.h"

constexpr int kPictureWidth = 161;
constexpr int kPictureHeight = 136;

// The whole bitmap file, bottom row first as bitmap files are stored.
std::vector<uint8_t> EncodeDataPicture(const std::vector<Stage>& stages);
