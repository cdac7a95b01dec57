#pragma once
// The items both pause panels share: the time-trial pause and the free-mode stage select.
#include "state/geometry.h"
#include "state/panel_record.h"

// "TRY AGAIN": the current stage again, from its intro.
void TryAgainItem(PanelId panel, CursorPoint mouse);
// "END GAME": the run is abandoned for the title.
void EndGameItem(PanelId panel, CursorPoint mouse);
// "CANCEL": play goes on, with the music it had.
void ResumePlayItem(PanelId panel, CursorPoint mouse);
