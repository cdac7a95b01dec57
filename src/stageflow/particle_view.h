#pragma once
// What every particle screen shares: turning the word in three dimensions,
// ordering it farthest first, and drawing it in perspective.

constexpr double kRadiansPerDegree = 0.017453292519944444;

// Turns every particle by `radians`: about the horizontal axis (y and z), about
// the vertical axis (x and z), or in the x-y plane about (pivotX, pivotY).
void TurnParticlesAboutX(double radians);
void TurnParticlesAboutY(double radians);
void TurnParticlesInPlane(double radians, double pivotX, double pivotY);
// One frame's turn at the current spinSpeed, in degrees.
double SpinStep();

// Sorts particleOrder[lo..hi] by decreasing z, stably for ties taken from the
// right half first (a top-down merge sort).
void SortParticlesByDepth(int lo, int hi);
// Fills particleOrder with every particle, sorts it and draws each with the sprite
// of its kind at (centreX + trunc(1000 x / d), centreY - trunc(1000 y / d)),
// d = viewDistance + z.
void DrawParticles(int centreX, int centreY);
