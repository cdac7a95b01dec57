#include "menus/ending_credits.h"

#include <cmath>

#include "gfx/sheet_layout.h"
#include "playfield/particle_text.h"
#include "stageflow/particle_view.h"
#include "state/game_state.h"

namespace {

struct CreditLine {
    const char* text;  // nullptr: the player's name
    int heading;       // 1 for a heading, 0 for a name
};

constexpr CreditLine kCredits[] = {
    {"TALUS", 1},      {"Ver.1.30", 1}, {"PROGRAM", 1},        {"HALVO(22)", 0}, {"STAGE EDIT", 1},
    {"HALVO(22),", 0}, {"DORAVIN", 0},  {"SPECIAL THANKS", 1}, {"urvel,", 0},    {"LINDQVAR,", 0},
    {"TASSE,", 0},     {"PEMU,", 0},    {"AND...", 0},         {nullptr, 0},
};
static_assert(sizeof kCredits / sizeof kCredits[0] == 14);

constexpr double kTiltRadians = 0.3490658503988889;   // 20 degrees, tilted back
constexpr double kTurnRadians = -1.0471975511966667;  // -60 degrees, seen from the side
constexpr double kStartX = 1000;
constexpr double kRestX = 320;
constexpr double kPull = 340;
constexpr double kOvershootDamping = 0.2;
constexpr double kBurstGravity = 119;
constexpr double kCreditDistance = 2000;

const CreditLine& Shown() { return kCredits[game.ending.creditIndex]; }

// Every dot flies straight out from the word's centre at 50 / r^0.2. The dot at
// the centre itself has no direction: it stays hidden while the word bursts.
void AimBurst()
{
    for (int i = 0; i < game.view.particleCount; ++i) {
        Particle& p = game.view.particles[i];
        const double q = p.x * p.x + p.y * p.y;
        p.aimless = q == 0;
        if (p.aimless) {
            p.vx = p.vy = 0;
            continue;
        }
        p.vx = 50 * p.x / std::sqrt(q) / std::pow(q, 0.1);
        p.vy = 50 * p.y / std::sqrt(q) / std::pow(q, 0.1);
    }
}

void BuildCredit()
{
    const CreditLine& line = Shown();
    game.view.particleCount = 0;
    BuildParticleText(line.text != nullptr ? line.text : game.records.playerName);
    TurnParticlesAboutX(kTiltRadians);
    AimBurst();
    TurnParticlesAboutY(kTurnRadians);
    game.view.slideX = kStartX;
    game.view.slideSpeed = 0;
    game.phase = 2;
}

// Pulled towards x 320, it overshoots once, slowed, and stops there on its way back.
void FlyIn()
{
    ParticleView& view = game.view;
    const double simFps = game.frame.simFps;
    if (view.slideX > kRestX)
        view.slideSpeed -= kPull / simFps;
    else
        view.slideSpeed += kPull / simFps;
    const double old = view.slideX;
    view.slideX += view.slideSpeed * 100 / simFps;
    if (old >= kRestX && view.slideX <= kRestX)
        view.slideSpeed *= kOvershootDamping;
    if (old <= kRestX && view.slideX >= kRestX) {
        view.slideX = kRestX;
        game.phase = 3;
    }
}

// y grows upward, so the pieces fall.
void Burst()
{
    const double simFps = game.frame.simFps;
    for (int i = 0; i < game.view.particleCount; ++i) {
        Particle& p = game.view.particles[i];
        p.vy -= kBurstGravity / simFps;
        p.x += p.vx * 100 / simFps;
        p.y += p.vy * 100 / simFps;
    }
}

}  // namespace

void SetUpCreditLooks()
{
    game.view.particleRects[0] = kOrangeDot;
    game.view.particleRects[1] = kBlueDot;
    game.view.particleRects[2] = kPinkDot;
}

void StepCredit()
{
    if (game.phase == 1)
        BuildCredit();
    if (game.phase == 2)
        FlyIn();
    else if (game.phase == 4)
        Burst();
}

void DrawCredit()
{
    DrawParticlesThrough({kCreditDistance, -4, 196, game.view.slideX, Shown().heading, game.phase == 4});
}
