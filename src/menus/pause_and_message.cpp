#include "menus/panel.h"
#include "menus/panel_handlers.h"
#include "menus/panel_page.h"
#include "menus/play_panel_items.h"
#include "playfield/playfield.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "state/game_state.h"

void TryAgainItem(PanelId panel, CursorPoint)
{
    RestartSound(SoundChange);
    game.menus.panels[panel].state = Closing;
    StartStage();
    game.scene = StageIntro;
}

void EndGameItem(PanelId panel, CursorPoint)
{
    RestartSound(SoundChange);
    game.menus.panels[panel].state = Closing;
    game.phase = 0;
    game.subPhase = 0;
    game.scene = Title;
}

void ResumePlayItem(PanelId panel, CursorPoint)
{
    RestartSound(SoundClose);
    // The other stage screens start their own sounds. The music was rewound while
    // the panel was open, so it starts over.
    if (game.scene == Play)
        SonaraPlay(game.stage.infiniteTimer > 0 ? SoundInfiniteMusic : SoundStageMusic, 1);
    game.menus.panels[panel].state = Closing;
}

namespace {

// Every pause item takes the press, so a held button acts once.
constexpr PanelItem kPauseItems[] = {
    {4, "TRY AGAIN", TryAgainItem, true},
    {6, "END GAME", EndGameItem, true},
    {9, "CANCEL", ResumePlayItem, true},
};

constexpr PanelPage kPausePage{
    .id = Pause,
    .title = "PAUSE",
    .items = kPauseItems,
    .blockers = PanelBit(Options) | PanelBit(StageSelect) | PanelBit(Message),
    .pausesPlay = true,
};

void DrawMessageText(const Panel&)
{
    if (game.menus.messageText != nullptr)
        DrawPanelText(Message, 3, game.menus.messageText, 0);
}

constexpr PanelItem kMessageItems[] = {{5, "OK", CloseItem}};

constexpr PanelPage kMessagePage{
    .id = Message,
    .title = "MESSAGE",
    .items = kMessageItems,
    .drawOver = DrawMessageText,
};

}  // namespace

void PausePanel() { RunPanelPage(kPausePage); }
void MessagePanel() { RunPanelPage(kMessagePage); }
