// The title: TALUS flies in turning, the menu leads to the mode select, the
// ranking or the options.
#include "menus/title.h"

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "menus/cursor.h"
#include "platform/host.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "stageflow/particle_view.h"
#include "state/game_state.h"

namespace {

// Who made this and where to find it: the two lines under the menu.
constexpr const char* kNoticeLine = "TALUS 1.30  (C) 2026 The TALUS Team";
constexpr const char* kAddressLine = "https://talus-game.org";

constexpr double kTiltRadians = 0.3490658503988889;  // 20 degrees, tilted back
constexpr double kFarDistance = 5000;
constexpr double kNearDistance = 1500;

struct MenuLine {
    const char* text;
    int row;  // lit while the cursor is strictly inside this 16-px row
};
constexpr MenuLine kMenu[] = {{"GAME START", 18}, {"RANKING", 20}, {"OPTIONS", 22}};
enum MenuChoice { GameStart, RankingChoice, OptionsChoice };

void SetUpLogo()
{
    RestartSound(SoundTitle);
    BuildParticleWord({"TALUS", kBlueDot, kPinkDot, game.view.swingAngle, 0.5, kFarDistance, kTiltRadians});
    game.phase = 1;
}

void MoveLogo()
{
    ParticleView& view = game.view;
    view.viewDistance -= 500 / game.frame.simFps;
    if (view.viewDistance < kNearDistance)
        view.viewDistance = kNearDistance;
    TurnParticlesAboutY(SpinStep() * kRadiansPerDegree);
    DrawParticles(316, 146);
}

void OpenPanel(PanelId id)
{
    RestartSound(SoundOpen);
    game.menus.panels[id].state = Open;
}

void Choose(int choice)
{
    switch (choice) {
    case GameStart: OpenPanel(ModeSelect); break;
    case RankingChoice:
        SonaraStopRewind(SoundTitle);
        RestartSound(SoundOpen);
        game.scene = Ranking;
        game.phase = 0;
        break;
    case OptionsChoice: OpenPanel(Options); break;
    }
}

// The line under the cursor, or -1; none while a panel of the title is up.
int LitLine(int y)
{
    if (game.menus.panels[Options].state != Closed || game.menus.panels[ModeSelect].state != Closed)
        return -1;
    for (int k = 0; k < 3; ++k) {
        if (16 * kMenu[k].row < y && y < 16 * kMenu[k].row + 16)
            return k;
    }
    return -1;
}

}  // namespace

void TitleScreen()
{
    if (game.phase == 0)
        SetUpLogo();  // the logo first shows on the next frame
    else
        MoveLogo();

    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    const int lit = LitLine(y);
    // The click is not consumed: the panel that opens blocks the menu from the
    // next frame on, and the ranking leaves the scene.
    if (lit >= 0 && game.input.leftButtonDown == 1)
        Choose(lit);

    DrawCentredText(192, "Version 1.30", 0);
    for (int k = 0; k < 3; ++k)
        DrawCentredText(16 * kMenu[k].row, kMenu[k].text, k == lit ? 1 : 0);
    DrawCentredText(400, kNoticeLine, 0);
    DrawCentredText(416, kAddressLine, 0);
    DrawCursor(x, y);
}
