#pragma once
// What every particle screen shares: turning the word in three dimensions,
// ordering it farthest first, and drawing it in perspective.

#include "state/geometry.h"

constexpr double kRadiansPerDegree = 0.017453292519944444;

// Turns every particle by `radians`: about the horizontal axis (y and z), about
// the vertical axis (x and z), or in the x-y plane about (pivotX, pivotY).
void TurnParticlesAboutX(double radians);
void TurnParticlesAboutY(double radians);
void TurnParticlesInPlane(double radians, double pivotX, double pivotY);
// One frame's turn at the current spinSpeed, in degrees.
double SpinStep();

// A word's start: its text, the sprites of its fill and outline, the view, and
// its tilt about the horizontal axis.
struct ParticleWord {
    const char* text;
    SurfaceRect fill, outline;
    double swingAngle, spinSpeed, viewDistance;
    double tiltRadians;
};
// Empties the particle list, builds the word and sets the view up for it.
void BuildParticleWord(const ParticleWord& word);

// Sorts particleOrder[lo..hi] by decreasing z, stably for ties taken from the
// right half first (a top-down merge sort).
void SortParticlesByDepth(int lo, int hi);
// Fills particleOrder with every particle, sorts it and draws each with the sprite
// of its kind at (centreX + trunc(1000 x / d), centreY - trunc(1000 y / d)),
// d = viewDistance + z.
void DrawParticles(int centreX, int centreY);
