/*
 * Describes two panels as constant pages run by RunPanelPage once per frame. The mode select picks
 * time trial or free mode, and free mode is allowed only once every stage is cleared; otherwise
 * the message panel opens. The stage select steps a wrapping preview index, shows that stage's
 * picture and number, and can jump straight to it, alongside the shared pause items. A choice sets
 * the panel to Closing and switches game.scene, and the panel shrinks away on later frames.
 */
#include <cstdio>

#include "gfx/stage_picture.h"
#include "menus/panel.h"
#include "menus/panel_handlers.h"
#include "menus/panel_page.h"
#include "menus/play_panel_items.h"
#include "playfield/playfield.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"

namespace {

// Both modes go on to the name entry; the panel finishes shrinking when the title
// is next shown.
void ChooseMode(PlayMode mode)
{
    game.menus.panels[ModeSelect].state = Closing;
    RestartSound(SoundOpen);
    SonaraStopRewind(SoundTitle);
    // The phase counter is reset so the next scene starts its own steps from 0.
    game.phase = 0;
    game.run.playMode = mode;
    game.scene = NameEntry;
}

void TimeTrialItem(PanelId, CursorPoint) { ChooseMode(TimeTrial); }

void FreeModeItem(PanelId, CursorPoint)
{
    // Only the exact value 1 unlocks free mode; any other stored value shows the message instead.
    if (game.records.allCleared == 1) {
        ChooseMode(FreeMode);
        return;
    }
    // The text is set before opening so MessagePanel has something to draw; Message is among this
    // page's blockers, so the mode items stop reacting until the message has fully closed.
    game.menus.messageText = "You Must Clear All Stages First !!";
    OpenPanel(Message, SoundError);
}

constexpr PanelItem kModeItems[] = {
    {4, "TIME TRIAL MODE", TimeTrialItem},
    {6, "FREE MODE", FreeModeItem},
    {9, "CANCEL", CloseItem},
};

constexpr PanelPage kModeSelectPage{
    .id = ModeSelect,
    .title = "MODE SELECT",
    .items = kModeItems,
    .blockers = PanelBit(Message),
};

void PreviousItem(PanelId, CursorPoint)
{
    RestartSound(SoundOpen);
    // Wraps backwards: from stage 0 the index drops to -1 and becomes kStageCount - 1.
    if (--game.menus.previewStage == -1)
        game.menus.previewStage = kStageCount - 1;
}

void NextItem(PanelId, CursorPoint)
{
    RestartSound(SoundOpen);
    // Wraps forwards: stepping past the last stage returns to 0.
    if (++game.menus.previewStage == kStageCount)
        game.menus.previewStage = 0;
}

void GotoItem(PanelId panel, CursorPoint)
{
    // The previewed stage becomes the current one before StartStage, so the stage built is the one
    // shown.
    game.run.stageIndex = game.menus.previewStage;
    RestartSound(SoundChange);
    StartStage();
    game.menus.panels[panel].state = Closing;
    game.scene = StageIntro;
}

// "PREVIOUS" and "NEXT" take the press, so one click steps one stage.
constexpr PanelItem kStageSelectItems[] = {
    {3, "TRY AGAIN", TryAgainItem}, {5, "END GAME", EndGameItem},      {16, "PREVIOUS", PreviousItem, true},
    {18, "NEXT", NextItem, true},   {21, "GOTO THIS STAGE", GotoItem}, {24, "CANCEL", ResumePlayItem},
};

void DrawPreview(const Panel& panel)
{
    // The picture is placed in pixels from the panel's grid: col 12, row 1 puts it at (136, 128).
    DrawStagePicture(game.menus.previewStage, 8 * panel.col + 40, 16 * (panel.row + 7));
}

// The number stands between "PREVIOUS" and "NEXT", over the preview's lower rows.
void DrawStageNumber(const Panel&)
{
    char number[16];
    // The index is 0-based and shown 1-based; 16 bytes hold any int.
    std::snprintf(number, sizeof number, "%d", game.menus.previewStage + 1);
    DrawPanelText(StageSelect, 17, number, 2);
}

constexpr PanelPage kStageSelectPage{
    .id = StageSelect,
    .title = "STAGE SELECT",
    .items = kStageSelectItems,
    .pausesPlay = true,
    .drawUnder = DrawPreview,
    .drawOver = DrawStageNumber,
};

}  // namespace

void ModeSelectPanel() { RunPanelPage(kModeSelectPage); }
void StageSelectPanel() { RunPanelPage(kStageSelectPage); }
