#include "menus/panel.h"

#include "state/game_state.h"

namespace {

struct PanelBox {
    int32_t col, row, cols, rows;
};

constexpr PanelBox kPanelBoxes[kPanelCount] = {
    {20, 8, 40, 14},   // Options
    {36, 12, 34, 14},  // Volume
    {17, 9, 30, 12},   // Pause
    {36, 12, 36, 12},  // ResetData
    {36, 12, 42, 14},  // BrokenBlocks
    {12, 1, 40, 27},   // StageSelect
    {25, 9, 30, 12},   // ModeSelect
    {16, 11, 48, 8},   // Message
};

}  // namespace

void ResetPanel(PanelId id)
{
    const PanelBox& box = kPanelBoxes[id];
    Panel& panel = game.menus.panels[id];
    panel.col = box.col;
    panel.row = box.row;
    panel.cols = box.cols;
    panel.rows = box.rows;
    panel.state = Closed;
    panel.halfWidth = 8.0;
    panel.halfHeight = 8.0;
}

bool NoPlayPanelOpen()
{
    return game.menus.panels[Pause].state == Closed && game.menus.panels[StageSelect].state == Closed;
}
