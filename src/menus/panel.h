#pragma once
// What every panel shares: its fixed geometry and whether the play panels are open.
#include "state/panel_record.h"

void ResetPanel(PanelId id);
// True when neither pause panel (Pause, StageSelect) is open.
bool NoPlayPanelOpen();
