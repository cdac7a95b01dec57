#include "shell/init_game.h"

#include "menus/panel.h"
#include "platform/host.h"
#include "playfield/random.h"
#include "shell/game_state.h"

void InitGame()
{
    SeedRandom(GetTickCount32());
    for (int id = 0; id < kPanelCount; ++id)
        ResetPanel(static_cast<PanelId>(id));
    game.stageIndex = 0;
    game.subPhase = 0;
    game.leftButtonDown = 0;
    game.phaseTimer = 0;
}
