#pragma once
// What every panel shares: its fixed geometry, the grow and shrink animations, the
// frame, the item bands and the centred texts.
#include "sound/game_sounds.h"
#include "state/panel_record.h"

void ResetPanel(PanelId id);
// True when neither pause panel (Pause, StageSelect) is open.
bool NoPlayPanelOpen();

// One frame of growing; true once the panel is fully open (and on every later call).
bool StepPanelOpen(PanelId id);
// One frame of shrinking; true once the frame is back to its 16 x 16 corners.
bool StepPanelClose(PanelId id);
// The frame at the current half sizes, pieces wholly on screen only.
void DrawPanelFrame(PanelId id);

// Whether (x, y) lies inside item row `row`'s band: the box's whole width, the
// band's edge pixels excluded.
bool HitPanelItem(PanelId id, int row, int x, int y);
// The text centred on the box at item row `row`.
void DrawPanelText(PanelId id, int row, const char* text, int color);

// The panel starts to grow from the half sizes it was left with.
void OpenPanel(PanelId id, SoundId sound = SoundOpen);
// The panel starts to shrink, with the close sound.
void ClosePanel(PanelId id);
