// The ending after the last stage of a time trial: the total enters its ranking,
// the run's result scrolls between two bands, and the credits go by until a key
// leads on to the ranking.
#include "menus/ending.h"

#include <cstddef>
#include <cstdio>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "menus/ending_credits.h"
#include "records/records.h"
#include "sound/game_sounds.h"
#include "state/game_state.h"

namespace {

constexpr int kResultLines = 68;
constexpr int kResultHeading = 14;
constexpr int kFirstStageLine = 16;
constexpr int kTotalLine = 67;
constexpr int kVisibleRows = 15;
constexpr int kListTop = 96;
constexpr int kUpperBand = 80;
constexpr int kLowerBand = 320;

void StartEnding()
{
    RestartSound(SoundEnding, 1);
    game.records.totalPlacement = 10;
    InsertTotalTime();
    game.ending.scrollLine = 0;
    game.ending.scrollPixel = 0;
    game.ending.creditIndex = 0;
    SetUpCreditLooks();
    game.phase = 1;
}

// Result line j (0..67) into `out`, empty for the blank lines; returns its colour.
int ResultLine(int j, char* out, size_t size)
{
    char clock[kTimeTextSize];
    out[0] = '\0';
    if (j == kResultHeading) {
        std::snprintf(out, size, "RESULT");
        return 2;
    }
    if (j >= kFirstStageLine && j < kFirstStageLine + kStageCount) {
        const int stage = j - kFirstStageLine;
        FormatTime(game.run.stageTimes[stage], clock, sizeof clock);
        std::snprintf(out, size, "STAGE %2.2d  :  %s", stage + 1, clock);
    } else if (j == kTotalLine) {
        FormatTime(game.run.totalTime, clock, sizeof clock);
        std::snprintf(out, size, "TOTAL TIME  :  %s", clock);
        return 1;
    }
    return 0;
}

// Fifteen rows move up a pixel at a time; the bands hide them as they come and go.
void DrawResult()
{
    for (int k = 0; k < kVisibleRows; ++k) {
        int j = game.ending.scrollLine + k;
        if (j >= kResultLines)
            j -= kResultLines;
        char line[48];
        const int color = ResultLine(j, line, sizeof line);
        DrawCentredText(kListTop + 16 * k - game.ending.scrollPixel, line, color);
    }
    for (int x = 0; x < 640; x += 16) {
        DrawSprite(x, kUpperBand, kBandTile);
        DrawSprite(x, kLowerBand, kBandTile);
    }
}

}  // namespace

void EndingScreen()
{
    if (game.phase == 0)
        StartEnding();
    StepCredit();

    DrawCentredText(32, "CONGRATURATIONS !!", 2);
    DrawResult();
    DrawCentredText(368, "Hit Any Key to RANKING !", 0);
    DrawCentredText(416, "THANK YOU FOR PLAYING.", 1);
    DrawCredit();
}
