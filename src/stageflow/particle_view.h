#pragma once
// What every particle screen shares: turning the word in three dimensions,
// ordering it farthest first, and drawing it in perspective.

#include "state/geometry.h"

constexpr double kRadiansPerDegree = 0.017453292519944444;

// Turns the particles from `first` on by `radians`: about the horizontal axis (y
// and z), about the vertical axis (x and z), or in the x-y plane about (pivotX, pivotY).
void TurnParticlesAboutX(double radians, int first = 0);
void TurnParticlesAboutY(double radians, int first = 0);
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
// How a screen puts its word on the screen: a particle goes to
// (trunc(1000 x / d + slide) + centreX, centreY - trunc(1000 y / d)), d = distance + z,
// with the sprite particleRects[firstRect + kind]; an aimless particle is left
// out while hideAimless is set.
struct ParticleLens {
    double distance;
    int centreX, centreY;
    double slide = 0;
    int firstRect = 0;
    bool hideAimless = false;
};
// Fills particleOrder with every particle, sorts it and draws each, farthest first.
void DrawParticlesThrough(const ParticleLens& lens);
// The same at the distance viewDistance.
void DrawParticles(int centreX, int centreY);
