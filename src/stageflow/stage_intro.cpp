// The stage intro: the caption springs in, READY turns into view and away, GO!!
// turns in and flies at the viewer, then play begins.
#include <cstdio>

#include "gfx/screen_coord.h"
#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "platform/host.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "stageflow/particle_view.h"
#include "stageflow/stage_screens.h"
#include "state/game_state.h"

namespace {

constexpr double kEdgeOnRadians = 4.712388980385;  // 270 degrees
constexpr double kSpringPull = 340.00000000000006;
constexpr double kCaptionRest = 200;
constexpr int kFinalStage = kStageCount - 1;

// Builds a word lying edge-on, ready to turn into view.
void SetUpWord(const char* word, int nextPhase)
{
    BuildParticleWord({word, kPinkDot, kBlackDot, 270.0, -3.0, 1500.0, kEdgeOnRadians});
    game.phase = nextPhase;
}

void StartPlay()
{
    game.phase = 0;
    game.subPhase = 0;
    game.scene = Play;
    RestartSound(SoundStageMusic, 1);
    SetCursorPosition(game.stage.paddleX, ScreenCoord(game.stage.paddleY));
}

void TurnAndStep()
{
    ParticleView& view = game.view;
    const int phase = game.phase;
    if ((view.swingAngle > 10 && (phase == 1 || phase == 5)) || (view.swingAngle > -90 && phase == 3)) {
        const double step = SpinStep();
        view.swingAngle += step;
        TurnParticlesAboutX(step * kRadiansPerDegree);
    } else if (phase == 7) {
        // The free-mode stage select holds the zoom; the time-trial pause does not.
        if (game.menus.panels[StageSelect].state == Closed) {
            view.viewDistance -= 3000 / game.frame.simFps;
            if (view.viewDistance < 0)
                StartPlay();
        }
    } else if (phase != 2 && phase != 6) {
        game.phase += 1;
    }
}

// One step of the damped spring that holds the caption at x 200. Crossing the
// rest point from the right scales the speed by `crossing`; returns true when it
// crossed from the left.
bool SpringStep(double crossing)
{
    ParticleView& view = game.view;
    const double simFps = game.frame.simFps;
    if (view.slideX <= kCaptionRest)
        view.slideSpeed += kSpringPull / simFps;
    else
        view.slideSpeed -= kSpringPull / simFps;
    const double next = view.slideX + view.slideSpeed * 100 / simFps;
    if (view.slideX >= kCaptionRest && next <= kCaptionRest)
        view.slideSpeed = view.slideSpeed * crossing;
    const bool fromLeft = view.slideX <= kCaptionRest && next >= kCaptionRest;
    view.slideX = next;
    return fromLeft;
}

void MoveCaption()
{
    ParticleView& view = game.view;
    if (game.subPhase == 0) {
        if (SpringStep(0.3)) {
            view.slideX = kCaptionRest;
            game.subPhase = 1;
        }
    } else if (game.subPhase == 1 && game.phase == 7) {
        view.slideSpeed = 20.0;
        game.subPhase = 2;
    } else if (game.subPhase == 2 && game.phase == 7 && view.slideX > -150) {
        SpringStep(3.3);
    }
}

void DrawCaption()
{
    const int x = ScreenCoord(game.view.slideX);
    if (game.run.stageIndex == kFinalStage) {
        DrawText(x - 4, 160, "FINAL STAGE", 2);
        return;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%2.2d", game.run.stageIndex + 1);
    DrawText(x, 160, "STAGE", 0);
    DrawDigits(x + 85, 9, number, 0);
}

}  // namespace

void StageIntroScreen()
{
    if (game.phase == 0) {
        game.view.slideX = 640.0;
        game.view.slideSpeed = 0.0;
        SetUpWord("READY", 1);
    } else if (game.phase == 4) {
        SetUpWord("GO!!", 5);
    }
    TurnAndStep();
    DrawParticles(252, 236);
    MoveCaption();
    DrawCaption();
}
