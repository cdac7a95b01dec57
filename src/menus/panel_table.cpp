/*
 * Lists each panel with its handler and the scene bits it belongs to; RunPanels calls the handlers
 * in table order each frame.
 */
#include "menus/panel_table.h"

#include "menus/panel_handlers.h"
#include "records/reset_data.h"
#include "state/game_state.h"

const PanelEntry kPanelTable[kPanelCount] = {
    {Options, OptionsPanel, Title},       {Volume, VolumePanel, Title},
    {ResetData, ResetDataPanel, Title},   {BrokenBlocks, BrokenBlocksPanel, Title},
    {ModeSelect, ModeSelectPanel, Title}, {Message, MessagePanel, Title},
    {Pause, PausePanel, kStageScenes},    {StageSelect, StageSelectPanel, kStageScenes},
};

void RunPanels(int32_t scene)
{
    for (const PanelEntry& entry : kPanelTable) {
        // A panel is skipped when its scene bit is absent or it is Closed.
        if ((entry.scenes & scene) != 0 && game.menus.panels[entry.id].state != Closed)
            entry.handler();
    }
}
