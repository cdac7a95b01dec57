#pragma once
// Turns a text into a cloud of particles, one per lit pixel of its white glyphs,
// for the screens that animate words in three dimensions.

// Appends to game.view.particles (callers empty it by setting particleCount to 0).
// Returns 1 when every pixel was added, 0 once the list holds kParticleCapacity.
int BuildParticleText(const char* text);
