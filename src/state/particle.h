#pragma once
// One dot of an animated word: the words are clouds of small sprites in 3-D.
#include <cstdint>

constexpr int kParticleCapacity = 2000;

struct Particle {
    double x = 0;   // 8 units per glyph pixel, the text centred on 0
    double y = 0;   // grows upward
    double z = 0;   // depth
    double vx = 0;  // owned by the screen that animates the word
    double vy = 0;
    int32_t kind = 0;      // 0 glyph fill, 1 glyph outline
    bool aimless = false;  // the ending: at the word's centre, so no burst direction
};
