/*
 * Sets up the game's data once: loads records, builds the fragment squares, seeds the random
 * generator from the tick count, resets every panel and the run's start fields, then reads the
 * master volume, applies the volume setting and loads the sounds.
 */
#include "shell/init_game.h"

#include "menus/panel.h"
#include "platform/host.h"
#include "playfield/random.h"
#include "records/records.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "stageflow/fragments.h"
#include "state/game_state.h"

void InitGame()
{
    LoadRecords();
    BuildFragmentTable();
    ResetPlacements();
    SeedRandom(GetTickCount32());
    for (int id = 0; id < kPanelCount; ++id)
        ResetPanel(static_cast<PanelId>(id));
    game.run.stageIndex = 0;
    game.subPhase = 0;
    game.input.leftButtonDown = 0;
    game.phaseTimer = 0;
    // Read before ApplyVolumeSetting runs, so the volume ShutDown restores at exit is the one
    // found at start-up.
    game.sound.startMasterVolume = SonaraGetMasterVolume();
    ApplyVolumeSetting();
    LoadGameSounds();
}
