// The game's WAV layout: 44-byte header, 22050 Hz, 8-bit unsigned, mono.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> EncodeWav(const std::vector<uint8_t>& samples);

// Problems that would make the file sound wrong in the game; empty when fine.
// A looped sound must join its end to its start without a click; any other
// sound must start and end at rest.
std::vector<std::string> CheckWav(const std::vector<uint8_t>& file, bool looped);

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
