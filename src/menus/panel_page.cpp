/*
 * RunPanelPage drives one frame of a panel from its constant PanelPage. The frame is drawn first;
 * a closing panel then shrinks, and an open one grows. Once fully open, the page reads the cursor,
 * lets HandleItems act on the items and return a bitmask of lit rows, and draws the under layer,
 * the texts coloured by that mask, the over layer and the cursor. Blockers only silence the items:
 * a blocked panel still draws, with nothing lit.
 */
#include "menus/panel_page.h"

#include "menus/cursor.h"
#include "menus/panel.h"
#include "platform/host.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"

namespace {

bool Blocked(uint32_t blockers)
{
    for (int id = 0; id < kPanelCount; ++id) {
        // A blocker counts while Open or Closing, so this panel stays deaf until the blocker has
        // fully shrunk.
        if ((blockers & PanelBit(static_cast<PanelId>(id))) != 0 && game.menus.panels[id].state != Closed)
            return true;
    }
    return false;
}

// Tests the items under the cursor and runs the actions of those held; the lit ones.
uint32_t HandleItems(const PanelPage& page, CursorPoint mouse)
{
    uint32_t lit = 0;
    if (Blocked(page.blockers))
        return lit;
    // Read from the shared flag, so an action runs on every frame the button stays down unless its
    // item consumes the click.
    bool pressed = game.input.leftButtonDown == 1;
    for (size_t i = 0; i < page.items.size(); ++i) {
        const PanelItem& item = page.items[i];
        if (item.action == nullptr || !HitPanelItem(page.id, item.row, mouse.x, mouse.y))
            continue;
        lit |= 1u << i;
        if (!pressed)
            continue;
        item.action(page.id, mouse);
        if (item.consumesClick) {
            // Clearing the shared flag also hides the press from panels handled later in this
            // frame; the local flag stops later items here.
            game.input.leftButtonDown = 0;
            pressed = false;
        }
    }
    return lit;
}

void DrawTexts(const PanelPage& page, uint32_t lit)
{
    DrawPanelText(page.id, 1, page.title, 2);
    for (size_t i = 0; i < page.items.size(); ++i) {
        const PanelItem& item = page.items[i];
        if (item.text != nullptr)
            DrawPanelText(page.id, item.row, item.text, (lit >> i) & 1u);
    }
}

}  // namespace

void RunPanelPage(const PanelPage& page)
{
    Panel& panel = game.menus.panels[page.id];
    DrawPanelFrame(page.id);
    if (panel.state == Closing) {
        if (StepPanelClose(page.id)) {
            // Back to Closed, so RunPanels stops calling this handler.
            ResetPanel(page.id);
            // The paddle follows the mouse: put it back where the game was paused.
            if (page.pausesPlay)
                SetCursorPosition(game.input.savedCursor.x, game.input.savedCursor.y);
        }
        return;
    }
    if (panel.state != Open)
        return;
    if (page.pausesPlay) {
        // Done on every open frame, the growing ones included.
        SonaraStopRewind(SoundStageMusic);
        SonaraStopRewind(SoundInfiniteMusic);
    }
    // While the panel grows, only the empty frame is shown.
    if (!StepPanelOpen(page.id))
        return;
    CursorPoint mouse;
    GetCursorPosition(&mouse.x, &mouse.y);
    const uint32_t lit = HandleItems(page, mouse);
    if (page.drawUnder != nullptr)
        page.drawUnder(panel);
    DrawTexts(page, lit);
    if (page.drawOver != nullptr)
        page.drawOver(panel);
    // Drawn last so it stays above the panel's contents.
    DrawCursor(mouse.x, mouse.y);
}

void CloseItem(PanelId panel, CursorPoint) { ClosePanel(panel); }
