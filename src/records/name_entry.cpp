// The name entry: the player clicks a name together on the character grid, sees
// it swing as a word of dots, and starts the run with OK.
#include "records/name_entry.h"

#include <cstring>

#include "gfx/sheet_layout.h"
#include "gfx/text.h"
#include "menus/cursor.h"
#include "platform/host.h"
#include "playfield/particle_text.h"
#include "playfield/playfield.h"
#include "records/records.h"
#include "sound/game_sounds.h"
#include "sound/sonara.h"
#include "stageflow/particle_view.h"
#include "state/game_state.h"

namespace {

// playerName holds 8 chars, so 7 characters leave room for the terminator that Type writes after
// the last one.
constexpr int kMaxNameLength = 7;
constexpr double kTiltRadians = 0.3490658503988889;  // 20 degrees, tilted back
// Degrees either side of centre. Swing turns the word back only after the angle has passed this,
// so it may overshoot by one step.
constexpr double kSwingLimit = 30;
constexpr double kWordDistance = 1800;

// Row r, column c holds the character 32 + 32 r + c; space and 127 stay empty.
constexpr int kCharRows = 3;
constexpr int kCharColumns = 32;
constexpr int kGridLeft = 32;
// With 16-px rows the grid spans y 288 to 335, above the first button band at 353, so one click
// never hits both a cell and a button.
constexpr int kGridTop = 288;
constexpr int kCellWidth = 18;
constexpr int kCellHeight = 16;

constexpr int kSpaceTop = 352;
constexpr int kBackSpaceTop = 384;
constexpr int kOkTop = 432;

struct Mouse {
    int x, y;
};

void Enter()
{
    RestartSound(SoundNameEntry, 1);
    // strnlen stops at 7, so even a stored name with no terminator gives a length of at most 7,
    // which keeps Type's writes inside the buffer.
    game.recordScreens.nameLength =
        static_cast<int32_t>(strnlen(game.records.playerName, sizeof game.records.playerName - 1));
    game.view.swingAngle = 0;
    game.view.spinSpeed = 0.5;
    game.view.particleRects[0] = kOrangeDot;
    game.view.particleRects[1] = kBlackDot;
    // Phase 1 makes NameEntryScreen rebuild the dot word this frame. RebuildWord then sets phase
    // 2, so the word is built again only after a change.
    game.phase = 1;
}

// One press types one character: it is consumed whether or not the name had room.
void Type(char ch)
{
    int32_t& length = game.recordScreens.nameLength;
    if (length == kMaxNameLength) {
        RestartSound(SoundError);
    } else {
        RestartSound(SoundOpen);
        game.records.playerName[length] = ch;
        // Length was below 7 before the increment, so the terminator lands at index 7 at most.
        game.records.playerName[++length] = '\0';
        game.phase = 1;
    }
    // RunGrid keeps looping and RunButtons runs after it in the same frame, so clearing the press
    // stops them from acting on it again.
    game.input.leftButtonDown = 0;
}

void EraseLast()
{
    int32_t& length = game.recordScreens.nameLength;
    if (length == 0) {
        RestartSound(SoundError);
    } else {
        RestartSound(SoundOpen);
        game.records.playerName[--length] = '\0';
        game.phase = 1;
    }
    game.input.leftButtonDown = 0;
}

// The run begins with this name, an empty one included.
void StartRun()
{
    SonaraStopRewind(SoundNameEntry);
    RestartSound(SoundChange);
    game.run.stageIndex = 0;
    game.run.totalTime = 0;
    // Placements go back to none so that no entry from an earlier run stays highlighted in the
    // rankings.
    ResetPlacements();
    StartStage();
    game.scene = StageIntro;
}

bool InCell(const Mouse& m, int row, int column)
{
    const int left = kGridLeft + kCellWidth * column;
    const int top = kGridTop + kCellHeight * row;
    // Bounds are inclusive, so column 2 covers x 68 to 85 and the next cell starts at 86 without
    // overlap.
    return left <= m.x && m.x <= left + kCellWidth - 1 && top <= m.y && m.y <= top + kCellHeight - 1;
}

void RunGrid(const Mouse& m)
{
    for (int row = 0; row < kCharRows; ++row) {
        for (int column = 0; column < kCharColumns; ++column) {
            const char ch = static_cast<char>(32 + 32 * row + column);
            // Code 32 at row 0, column 0 and code 127 at row 2, column 31 are skipped; SPACE has
            // its own button.
            if (ch == ' ' || ch == 127)
                continue;
            const bool lit = InCell(m, row, column);
            if (lit && game.input.leftButtonDown == 1)
                Type(ch);
            const char text[2] = {ch, '\0'};
            // 36 c + 82 halved is 18 c + 41, the cell's centre (column 0: 32 + 9 = 41), so each
            // glyph is centred on the cell that InCell tests.
            DrawText((36 * column + 82 - TextWidth(text)) / 2, kGridTop + kCellHeight * row, text, lit ? 1 : 0);
        }
    }
}

// The buttons react anywhere across the screen inside their band, its top row excluded.
bool InBand(const Mouse& m, int top) { return top < m.y && m.y < top + 16; }

void RunButtons(const Mouse& m)
{
    if (game.input.leftButtonDown != 1)
        return;
    if (InBand(m, kSpaceTop))
        Type(' ');
    else if (InBand(m, kBackSpaceTop))
        EraseLast();
    else if (InBand(m, kOkTop))
        StartRun();
}

void RebuildWord()
{
    game.view.particleCount = 0;
    // BuildParticleText appends from particleCount, which is why the count is cleared first. The
    // new word then gets the tilt and the current swing angle, so it keeps the pose of the word it
    // replaces.
    BuildParticleText(game.records.playerName);
    TurnParticlesAboutX(kTiltRadians);
    TurnParticlesAboutY(game.view.swingAngle * kRadiansPerDegree);
    game.phase = 2;
}

void Swing()
{
    ParticleView& view = game.view;
    if (view.swingAngle > kSwingLimit)
        view.spinSpeed = -0.5;
    else if (view.swingAngle < -kSwingLimit)
        view.spinSpeed = 0.5;
    const double step = SpinStep();
    // The angle tracks the total turn in degrees, but only the step is applied, because the
    // particles already carry the earlier turns.
    view.swingAngle += step;
    TurnParticlesAboutY(step * kRadiansPerDegree);
}

void DrawButton(const Mouse& m, const char* text, int top) { DrawCentredText(top, text, InBand(m, top) ? 1 : 0); }

}  // namespace

void NameEntryScreen()
{
    if (game.phase == 0)
        Enter();
    TileScreen(kDarkTile);
    Mouse m;
    GetCursorPosition(&m.x, &m.y);
    RunGrid(m);
    RunButtons(m);
    // Rebuilding after the grid and buttons lets a typed character show in the same frame.
    if (game.phase == 1)
        RebuildWord();
    Swing();
    DrawParticlesThrough({kWordDistance, 316, 172});

    DrawCentredText(16, "NAME ENTRY", 2);
    DrawCentredText(48, "Enter Your Name (MAX 7 Characters) and Click 'OK' !!", 0);
    DrawButton(m, "SPACE", kSpaceTop);
    DrawButton(m, "BACK SPACE", kBackSpaceTop);
    DrawButton(m, "OK", kOkTop);
    DrawCursor(m.x, m.y);
}
