#include <algorithm>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "menus/panel.h"
#include "menus/panel_handlers.h"
#include "menus/panel_page.h"
#include "records/records.h"
#include "sound/game_sounds.h"
#include "state/game_state.h"

namespace {

// Opening a settings panel makes the options deaf from the next frame on.
template <PanelId settings>
void OpenItem(PanelId, CursorPoint)
{
    OpenPanel(settings);
}

constexpr PanelItem kOptionsItems[] = {
    {4, "ADJUST VOLUME", OpenItem<Volume>},
    {6, "RESET YOUR DATA", OpenItem<ResetData>},
    {8, "DISPLAY BROKEN BLOCKS", OpenItem<BrokenBlocks>},
    {11, "CLOSE", CloseItem},
};

constexpr PanelPage kOptionsPage{
    .id = Options,
    .title = "OPTION",
    .items = kOptionsItems,
    .blockers = PanelBit(Volume) | PanelBit(ResetData) | PanelBit(BrokenBlocks),
};

// Held down, the test sound starts over on every frame.
void TestItem(PanelId, CursorPoint) { RestartSound(SoundError); }

// The knob's left edge follows the cursor; no sound until "TEST".
void SliderItem(PanelId panel, CursorPoint mouse)
{
    const int v = std::clamp(mouse.x - (8 * game.menus.panels[panel].col + 64), 0, 128);
    game.records.volumeSetting = v;
    ApplyVolumeSetting();
}

constexpr PanelItem kVolumeItems[] = {
    {8, "TEST", TestItem},
    {11, "CLOSE", CloseItem},
    {4, nullptr, SliderItem},
};

int SliderY(const Panel& panel) { return 16 * (panel.row + 4); }

void DrawSlider(const Panel& panel)
{
    // A damaged settings file may hold any 32-bit value: its knob lies off the
    // screen and is skipped all the same.
    const double volume = std::clamp(game.records.volumeSetting, -1024.0, 1024.0);
    DrawSprite(8 * panel.col + 72, SliderY(panel), kSliderBar);
    DrawSprite(static_cast<int>(volume) + 8 * panel.col + 64, SliderY(panel), kBall8);
}

void DrawSliderEnds(const Panel& panel)
{
    DrawText(8 * panel.col + 26, SliderY(panel), "MIN", 0);
    DrawText(8 * (panel.col + panel.cols) - 66, SliderY(panel), "MAX", 0);
}

constexpr PanelPage kVolumePage{
    .id = Volume,
    .title = "ADJUST VOLUME",
    .items = kVolumeItems,
    .drawUnder = DrawSlider,
    .drawOver = DrawSliderEnds,
};

template <int32_t show>
void ShowBrokenBlocksItem(PanelId, CursorPoint)
{
    RestartSound(SoundOpen);
    game.records.showBrokenBlocks = show;
}

constexpr PanelItem kBrokenBlocksItems[] = {
    {3, "For Better Performance,"},     {4, "Select 'NO'."},      {6, "YES", ShowBrokenBlocksItem<1>},
    {8, "NO", ShowBrokenBlocksItem<0>}, {11, "CLOSE", CloseItem},
};

// Drawn after the items, so it moves on the very frame of the choice.
void DrawAnswerMarker(const Panel& panel)
{
    const int row = game.records.showBrokenBlocks != 0 ? 6 : 8;
    DrawSprite(8 * panel.col + 120, 16 * (panel.row + row), kBall8);
}

constexpr PanelPage kBrokenBlocksPage{
    .id = BrokenBlocks,
    .title = "DISPLAY BROKEN BLOCKS",
    .items = kBrokenBlocksItems,
    .drawOver = DrawAnswerMarker,
};

}  // namespace

void OptionsPanel() { RunPanelPage(kOptionsPage); }
void VolumePanel() { RunPanelPage(kVolumePage); }
void BrokenBlocksPanel() { RunPanelPage(kBrokenBlocksPage); }
