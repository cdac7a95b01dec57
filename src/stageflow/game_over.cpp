// The game over: Boo!! zooms out to its size, waits, then tips over on its left.
#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "stageflow/particle_view.h"
#include "stageflow/stage_screens.h"
#include "state/game_state.h"

namespace {

constexpr double kTiltBackRadians = 0.6981317007977778;  // 40 degrees
constexpr double kTipPivotX = 150;

void SetUpBoo()
{
    SonaraStopRewind(SoundInfiniteMusic);
    SonaraStopRewind(SoundStageMusic);
    RestartSound(SoundGameOver);

    BuildParticleWord({"Boo!!", kBlackDot, kPinkDot, 0.0, 0.5, 0.0, kTiltBackRadians});
    game.phase = 1;
}

}  // namespace

void GameOverScreen()
{
    ParticleView& view = game.view;
    if (game.phase == 0) {
        SetUpBoo();
        return;
    }
    if (game.phase == 1) {
        view.viewDistance += 2000 / game.frame.simFps;
        if (view.viewDistance > 1500) {
            view.viewDistance = 1500;
            game.phase = 2;  // the scene machine moves on to 3 after a second
        }
    }
    if (game.phase == 3 && view.swingAngle < 10) {
        const double step = SpinStep();
        view.swingAngle += step;
        TurnParticlesInPlane(step * kRadiansPerDegree, kTipPivotX, 0);
    }
    DrawParticles(252, 156);
    DrawText(130, 256, "Click L Button to Retry !!", 0);
}
