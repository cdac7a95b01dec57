#pragma once
// The program's one pseudo-random generator.
#include <cstdint>

void SeedRandom(uint32_t seed);
// 0..32767: bits 16..30 of the next seed.
int32_t NextRandom();
