/*
 * Draws the panel right of the playfield from top to bottom: stage number, this stage's time and
 * best, the run's total and best in time trial only, the ball stock, the item timers, then frame
 * rate and version. It only reads game state, and DrawPlayScreen calls it once per frame.
 */
#include "stageflow/side_panel.h"

#include <cstdio>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "records/records.h"
#include "state/game_state.h"

namespace {

constexpr int kPanelLeft = 512;
constexpr int kPanelRight = 622;  // right edge of the item seconds
// Twice the panel's centre x of 568, so (1136 - width) / 2 centres a text of that width.
constexpr int kPanelCentreTwice = 1136;
constexpr int kStockIcons = 10;

// A time in large orange digits at `row`: minutes, seconds and hundredths.
void DrawTimeDigits(int32_t t, int row)
{
    const int32_t m = t / 60000;
    const int32_t s = t % 60000 / 1000;
    // The hundredths are what remains after whole seconds, divided by 10: 61234 ms gives 01, 01
    // and 23.
    const int32_t h = (t - (m * 60 + s) * 1000) / 10;
    const int x[3] = {512, 556, 597};
    const int32_t parts[3] = {m, s, h};
    char text[16];
    for (int k = 0; k < 3; ++k) {
        // %2.2d pads to two digits; more than 99 minutes would print three.
        std::snprintf(text, sizeof text, "%2.2d", parts[k]);
        DrawDigits(x[k], row, text, 0);
    }
    // The unit letters sit on the digits' lower half.
    DrawText(538, 16 * row + 16, "M", 1);
    DrawText(582, 16 * row + 16, "S", 1);
}

// The best entry of a ranking: its name, then its time below.
void DrawBest(const RankEntry& best, int y)
{
    char text[kTimeTextSize];
    DrawText(kPanelLeft, y, best.name, 0);
    FormatTime(best.timeMs, text, sizeof text);
    DrawText(522, y + 16, text, 0);
}

// A running item's seconds, rounded up, against the panel's right edge.
void DrawSeconds(int32_t timer, int y)
{
    char text[16];
    // Adding 999 rounds up: 1000 ms shows 1s and 1001 shows 2s.
    std::snprintf(text, sizeof text, "%ds", (timer + 999) / 1000);
    DrawText(kPanelRight - TextWidth(text), y, text, 0);
}

void DrawCentred(const char* text, int y) { DrawText((kPanelCentreTwice - TextWidth(text)) / 2, y, text, 0); }

}  // namespace

void DrawSidePanel()
{
    const StageState& stage = game.stage;
    const int stageIndex = game.run.stageIndex;
    char text[32];

    DrawText(kPanelLeft, 16, "STAGE", 2);
    std::snprintf(text, sizeof text, "%2.2d", stageIndex + 1);
    DrawDigits(597, 1, text, 1);

    DrawText(kPanelLeft, 64, "TIME", 2);
    DrawTimeDigits(game.run.stageTimes[stageIndex], 5);
    DrawBest(game.records.stageRanking[stageIndex][0], 112);

    if (game.run.playMode == TimeTrial) {
        DrawText(kPanelLeft, 160, "TOTAL TIME", 2);
        DrawTimeDigits(game.run.totalTime, 11);
        DrawBest(game.records.totalRanking[0], 208);
    }

    DrawText(kPanelLeft, 256, "BALLS", 2);
    // At most ten icons, five per row, 16 px apart; icon 7 lands at (545, 289).
    for (int i = 1; i <= kStockIcons && stage.ballsLeft >= i; ++i)
        DrawSprite(529 + 16 * ((i - 1) % 5), 273 + 16 * ((i - 1) / 5), kBall8);
    if (stage.infiniteTimer > 0)
        DrawSeconds(stage.infiniteTimer, 288);

    DrawText(kPanelLeft, 320, "ITEMS", 2);
    // The big and small ball timers share the line at 336; when both run, the big one is shown.
    if (stage.bigBallTimer > 0)
        DrawSeconds(stage.bigBallTimer, 336);
    else if (stage.smallBallTimer > 0)
        DrawSeconds(stage.smallBallTimer, 336);
    if (stage.reverseTimer > 0)
        DrawSeconds(stage.reverseTimer, 368);

    // The cast truncates, so 59.99 shows as 59.
    std::snprintf(text, sizeof text, "FPS : %d", static_cast<int>(game.frame.fps));
    DrawCentred(text, 432);
    DrawCentred("Ver.1.30", 448);
}
