/*
 * Keeps the particle view in game.view: builds a word's particles, turns them in depth or in the
 * screen plane, and draws them farthest first through a perspective lens. BuildParticleWord sets
 * count, sprites and motion values, then tilts the new particles. Drawing rebuilds an index order
 * on every call and merge-sorts it by depth, merging through two file-scope buffers.
 */
#include "stageflow/particle_view.h"

#include <cmath>

#include "gfx/screen_coord.h"
#include "gfx/text.h"
#include "playfield/particle_text.h"
#include "state/game_state.h"

namespace {

// A run of the merge sort holds at most half the list.
constexpr int kRunCapacity = kParticleCapacity / 2;
// A left run holds mid - lo + 1 entries: 10 particles split into runs of 5 and 5.
int leftRun[kRunCapacity];
int rightRun[kRunCapacity];

double Depth(int index) { return game.view.particles[index].z; }

// A turn in the plane of one screen axis and the depth: a' = a cos - z sin,
// z' = a sin + z cos.
void TurnWithDepth(double Particle::*axis, double radians, int first)
{
    const double c = std::cos(radians), s = std::sin(radians);
    for (int i = first; i < game.view.particleCount; ++i) {
        Particle& p = game.view.particles[i];
        const double a = p.*axis * c - p.z * s;
        p.z = p.*axis * s + p.z * c;
        p.*axis = a;
    }
}

}  // namespace

void TurnParticlesAboutX(double radians, int first) { TurnWithDepth(&Particle::y, radians, first); }

void TurnParticlesAboutY(double radians, int first) { TurnWithDepth(&Particle::x, radians, first); }

// Depth is untouched. Turning 90 degrees moves (pivotX + 1, pivotY) to (pivotX, pivotY + 1).
void TurnParticlesInPlane(double radians, double pivotX, double pivotY)
{
    const double c = std::cos(radians), s = std::sin(radians);
    for (int i = 0; i < game.view.particleCount; ++i) {
        Particle& p = game.view.particles[i];
        const double u = p.x - pivotX, v = p.y - pivotY;
        p.x = u * c - v * s + pivotX;
        p.y = u * s + v * c + pivotY;
    }
}

// Scaled by the frame rate so the turn per second stays fixed: spinSpeed 0.3 at 60 fps gives 0.3 *
// 200 / 60 = 1 per frame.
double SpinStep() { return game.view.spinSpeed * 200 / game.frame.simFps; }

void BuildParticleWord(const ParticleWord& word)
{
    ParticleView& view = game.view;
    view.particleCount = 0;
    // The count is reset above, so the tilt below turns only this word's particles.
    BuildParticleText(word.text);
    view.particleRects[0] = word.fill;
    view.particleRects[1] = word.outline;
    view.swingAngle = word.swingAngle;
    view.spinSpeed = word.spinSpeed;
    view.viewDistance = word.viewDistance;
    TurnParticlesAboutX(word.tiltRadians);
}

// Sorts particleOrder[lo..hi], both ends inclusive, by descending z, so deeper particles are drawn
// first and nearer ones over them.
void SortParticlesByDepth(int lo, int hi)
{
    if (lo >= hi)
        return;
    const int mid = (lo + hi) / 2;
    SortParticlesByDepth(lo, mid);
    SortParticlesByDepth(mid + 1, hi);

    int* order = game.view.particleOrder;
    const int leftCount = mid - lo + 1, rightCount = hi - mid;
    for (int k = 0; k < leftCount; ++k)
        leftRun[k] = order[lo + k];
    for (int k = 0; k < rightCount; ++k)
        rightRun[k] = order[mid + 1 + k];
    int l = 0, r = 0, out = lo;
    while (l < leftCount && r < rightCount) {
        // Only a strictly deeper left head goes first: ties take the right run's.
        if (Depth(leftRun[l]) > Depth(rightRun[r]))
            order[out++] = leftRun[l++];
        else
            order[out++] = rightRun[r++];
    }
    while (l < leftCount)
        order[out++] = leftRun[l++];
    while (r < rightCount)
        order[out++] = rightRun[r++];
}

// The x and y positions are divided by lens distance plus z: x = 150 at distance 1500 and z 0
// lands 100 pixels from the centre. Screen y is subtracted because positive y is up.
void DrawParticlesThrough(const ParticleLens& lens)
{
    ParticleView& view = game.view;
    for (int i = 0; i < view.particleCount; ++i)
        view.particleOrder[i] = i;
    // With no particles hi is -1 and the sort returns at once.
    SortParticlesByDepth(0, view.particleCount - 1);
    for (int i = 0; i < view.particleCount; ++i) {
        const Particle& p = view.particles[view.particleOrder[i]];
        if (lens.hideAimless && p.aimless)
            continue;
        const double d = lens.distance + p.z;
        const int dx = ScreenCoord(1000 * p.x / d + lens.slide);
        const int dy = ScreenCoord(1000 * p.y / d);
        DrawSprite(lens.centreX + dx, lens.centreY - dy, view.particleRects[lens.firstRect + p.kind]);
    }
}

// Only distance and centre are given; the other lens members take their defaults.
void DrawParticles(int centreX, int centreY) { DrawParticlesThrough({game.view.viewDistance, centreX, centreY}); }
