// The ranking: a ring of the letters of RANKING turning over the table of one
// stage, with its picture, or of the totals; this run's entries stand out.
#include "records/ranking_screen.h"

#include <cstdio>

#include "gfx/sheet_layout.h"
#include "gfx/stage_picture.h"
#include "gfx/text.h"
#include "menus/cursor.h"
#include "platform/host.h"
#include "playfield/particle_text.h"
#include "records/records.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "stageflow/particle_view.h"
#include "state/game_state.h"

namespace {

constexpr double kLetterTiltRadians = 0.5235987755983333;  // 30 degrees
constexpr double kRingRadius = 220;
constexpr double kRingDrop = 300;  // the ring's centre lies below its letters
constexpr const char* kRingLetters[] = {"R", "A", "N", "K", "I", "N", "G"};
constexpr int kRingLetterCount = 7;

enum View { TotalView = 0, StageView = 1 };

// A button reacts strictly inside its 16-px row and between left and right.
struct Button {
    int row;
    int left, right;
};
constexpr Button kTotalButton{10, 256, 640};
constexpr Button kStageButton{12, 256, 640};
constexpr Button kPreviousButton{10, 16, 256};
constexpr Button kNextButton{12, 16, 256};
constexpr Button kExitButton{28, -1, 640};  // anywhere across the screen

struct Mouse {
    int x, y;
};

bool Over(const Mouse& m, const Button& b)
{
    return 16 * b.row < m.y && m.y < 16 * b.row + 16 && b.left < m.x && m.x < b.right;
}

// Each letter is built by itself, tilted back, pushed out to the ring's radius,
// turned to its place round the ring and lowered.
void BuildRing()
{
    ParticleView& view = game.view;
    double letterAngle = 0;
    for (int i = 0; i < kRingLetterCount; ++i) {
        const int first = view.particleCount;
        BuildParticleText(kRingLetters[i]);
        TurnParticlesAboutX(kLetterTiltRadians, first);
        for (int k = first; k < view.particleCount; ++k)
            view.particles[k].z -= kRingRadius;
        TurnParticlesAboutY(letterAngle * kRadiansPerDegree, first);
        for (int k = first; k < view.particleCount; ++k)
            view.particles[k].y -= kRingDrop;
        if (i + 1 < kRingLetterCount)
            letterAngle += (TextWidth(kRingLetters[i + 1]) + TextWidth(kRingLetters[i])) * 1.2;
    }
}

// Every visit starts on stage 1's table.
void Enter()
{
    game.recordScreens.rankingView = StageView;
    game.menus.previewStage = 0;
    game.view.particleCount = 0;
    game.view.spinSpeed = -0.2;
    RestartSound(SoundRanking, 1);
    game.view.viewDistance = 1500;
    game.view.particleRects[0] = kPinkDot;
    game.view.particleRects[1] = kBlueDot;
    BuildRing();
    game.phase = 1;
}

void DrawTable(const RankEntry (&table)[kPlaces], int32_t placement)
{
    DrawText(80, 240, "RANK", 1);
    DrawText(144, 240, "TIME", 1);
    DrawText(272, 240, "NAME", 1);
    DrawText(384, 240, "DATE", 1);
    for (int k = 0; k < kPlaces; ++k) {
        const RankEntry& e = table[k];
        const int y = 256 + 16 * k;
        const int color = k == placement ? 2 : 0;
        char text[kDateTextSize];
        std::snprintf(text, sizeof text, "%2.2d", k + 1);
        DrawText(90, y, text, color);
        FormatTime(e.timeMs, text, sizeof text);
        DrawText(144, y, text, color);
        DrawText(272, y, e.name, color);
        FormatDate(e, text, sizeof text);
        DrawText(384, y, text, color);
    }
}

void DrawView()
{
    const int stage = game.menus.previewStage;
    if (game.recordScreens.rankingView == StageView) {
        DrawStagePicture(stage, 16, 16);
        DrawTable(game.records.stageRanking[stage], game.records.stagePlacement[stage]);
    } else if (game.recordScreens.rankingView == TotalView) {
        DrawTable(game.records.totalRanking, game.records.totalPlacement);
    }
}

// The view and stage buttons take the press, so holding the button moves one
// step; EXIT leaves it for the title.
void Press(const Mouse& m)
{
    int32_t& view = game.recordScreens.rankingView;
    int32_t& stage = game.menus.previewStage;
    int32_t& down = game.input.leftButtonDown;
    if (Over(m, kTotalButton) && down == 1) {
        RestartSound(SoundOpen);
        view = TotalView;
        down = 0;
    }
    if (Over(m, kStageButton) && down == 1) {
        RestartSound(SoundOpen);
        view = StageView;
        down = 0;
    }
    if (Over(m, kPreviousButton) && down == 1 && view == StageView) {
        RestartSound(SoundOpen);
        stage = stage == 0 ? kStageCount - 1 : stage - 1;
        down = 0;
    }
    if (Over(m, kNextButton) && down == 1 && view == StageView) {
        RestartSound(SoundOpen);
        stage = stage == kStageCount - 1 ? 0 : stage + 1;
        down = 0;
    }
    if (Over(m, kExitButton) && down == 1) {
        RestartSound(SoundChange);
        stage = 0;
        view = TotalView;
        game.phase = 0;
        game.scene = Title;
        SonaraStopRewind(SoundRanking);
    }
}

// Lit wins over naming the current view.
int LabelColor(bool lit, bool current) { return lit ? 1 : current ? 2 : 0; }

void DrawLabel(const char* text, int span, int y, int color) { DrawText((span - TextWidth(text)) / 2, y, text, color); }

void DrawButtons(const Mouse& m)
{
    const int32_t view = game.recordScreens.rankingView;
    DrawLabel("TOTAL TIME", 896, 160, LabelColor(Over(m, kTotalButton), view == TotalView));
    DrawLabel("STAGE TIME", 896, 192, LabelColor(Over(m, kStageButton), view == StageView));
    if (view == StageView) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", game.menus.previewStage + 1);
        DrawLabel("PREVIOUS", 272, 160, LabelColor(Over(m, kPreviousButton), false));
        DrawLabel(number, 272, 176, 2);
        DrawLabel("NEXT", 272, 192, LabelColor(Over(m, kNextButton), false));
    }
    DrawLabel("EXIT", 640, 448, LabelColor(Over(m, kExitButton), false));
}

}  // namespace

void RankingScreen()
{
    TileScreen(kDarkTile);
    if (game.phase == 0)
        Enter();
    TurnParticlesAboutY(SpinStep() * kRadiansPerDegree);
    DrawParticles(444, -136);
    DrawView();

    Mouse m;
    GetCursorPosition(&m.x, &m.y);
    Press(m);
    DrawButtons(m);
    DrawCursor(m.x, m.y);
}
