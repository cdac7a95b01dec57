// The stage clear: the jingle, the stage time entered into its ranking, CLEAR!!
// swinging, and the time won or lost against the best.
#include <cstdio>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "records/records.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "stageflow/particle_view.h"
#include "stageflow/stage_screens.h"
#include "state/game_state.h"

namespace {

constexpr double kTiltBackRadians = 0.3490658503988889;  // 20 degrees

void SetUpClear()
{
    SonaraStopRewind(SoundInfiniteMusic);
    SonaraStopRewind(SoundStageMusic);
    RestartSound(SoundClear);
    InsertStageTime(game.run.stageIndex);

    BuildParticleWord({"CLEAR!!", kBlueDot, kOrangeDot, 0.0, 0.5, 0.0, kTiltBackRadians});
    game.phase = 1;
}

void Swing()
{
    ParticleView& view = game.view;
    view.viewDistance += 2000 / game.frame.simFps;
    if (view.viewDistance > 1500)
        view.viewDistance = 1500;
    const double step = SpinStep();
    view.swingAngle += step;
    if (view.swingAngle > 30)
        view.spinSpeed = -0.5;
    else if (view.swingAngle < -30)
        view.spinSpeed = 0.5;
    TurnParticlesAboutY(step * kRadiansPerDegree);
}

// Centred over the playfield.
void DrawCentred(const char* text, int y, int color) { DrawText((512 - TextWidth(text)) / 2, y, text, color); }

// A new best shows what it gained on the former best (now place 1); any other
// time what it lost to place 0.
void DrawComparison()
{
    const int stage = game.run.stageIndex;
    const int32_t time = game.run.stageTimes[stage];
    const RankEntry* ranking = game.records.stageRanking[stage];
    const bool newBest = game.records.stagePlacement[stage] == 0;
    if (newBest && game.subPhase == 0)
        DrawCentred("NEW RECORD !!", 320, 0);

    char clock[kTimeTextSize];
    FormatTime(newBest ? ranking[1].timeMs - time : time - ranking[0].timeMs, clock, sizeof clock);
    char line[kTimeTextSize + 4];
    std::snprintf(line, sizeof line, "%s %s", newBest ? "-" : "+", clock);
    DrawCentred(line, 336, newBest ? 1 : 0);
}

}  // namespace

void StageClearScreen()
{
    if (game.phase == 0) {
        SetUpClear();
        return;
    }
    Swing();
    DrawParticles(252, 196);
    DrawCentred("Click L Button to Next Stage !!", 256, 0);
    DrawComparison();
}
