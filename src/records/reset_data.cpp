#include "records/reset_data.h"

#include "menus/panel_page.h"
#include "records/records.h"
#include "sound/game_sounds.h"

namespace {

// The panel stays open, and a held button resets again on every frame.
void ResetItem(PanelId, CursorPoint)
{
    RestartSound(SoundChange);
    ResetRecordBook();
}

constexpr PanelItem kResetDataItems[] = {
    {3, "Really?"},
    {6, "OK", ResetItem},
    {9, "CANCEL", CloseItem},
};

constexpr PanelPage kResetDataPage{
    .id = ResetData,
    .title = "RESET YOUR DATA",
    .items = kResetDataItems,
};

}  // namespace

void ResetDataPanel() { RunPanelPage(kResetDataPage); }
