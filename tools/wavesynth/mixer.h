// Plays a song's tracks into one mono 8-bit sample stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score.h"

// 8-bit unsigned samples at 22050 Hz, peaks at the song's gain. A looped song
// comes out as one period whose last sample flows into its first.
bool RenderSong(const Song& song, std::vector<uint8_t>& samples, std::string& error);
