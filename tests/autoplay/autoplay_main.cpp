// Plays stages with the scripted player in the headless loop and prints how each
// went: talus_autoplay [stage 1..50 ...]; no stage named plays all fifty.
// --stalls also shows the balls and the blocks left whenever the player launches
// another ball because nothing broke for a while; --tries N plays each stage N
// times with other random numbers and prints the median and the slowest time.
// talus_autoplay --run plays a whole time trial the way a player does: from the
// title through the name entry, every stage, a click after each clear, to the ending,
// the ranking and Esc; --journal FILE records it, to watch with talus --replay FILE.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "platform/headless/headless.h"
#include "platform/journal.h"
#include "playfield/playfield.h"
#include "shell/host.h"
#include "state/game_state.h"
#include "support/scripted_player.h"

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kGiveUpMs = 10 * 60 * 1000;
constexpr uint32_t kLookMs = 2500;  // on a clear or game-over screen in a whole run
constexpr int32_t kEscape = 27;
constexpr int32_t kSpace = 32;

struct StageRun {
    uint32_t playedMs = 0;
    int32_t endScene = Play;
    ScriptedPlayer player;
};

bool Pass()
{
    HeadlessAdvanceTick(kFrameMs);
    int exitCode = 0;
    return RunLoopPass(&exitCode) != 0;
}

bool PassUntil(const std::function<bool()>& done, int limit = 1000)
{
    for (int pass = 0; pass < limit && !done(); ++pass)
        if (!Pass())
            return false;
    return done();
}

// The clock starts at `startTick`, which also seeds the game's random numbers.
bool ReachTitle(uint32_t startTick = 0)
{
    HeadlessReset();
    HeadlessSetTick(startTick);
    game = GameState{};
    return StartGame() == -1 && PassUntil([] { return game.scene == Title; });
}

void EndGame()
{
    DestroyHostWindow();
    ReleaseDisplay();
}

// Where the balls are and which blocks still stand when the player gives up waiting.
void PrintStall(uint32_t playedMs)
{
    const StageState& stage = game.stage;
    std::printf("  stall at %us, %d balls:", playedMs / 1000, stage.ballCount);
    for (int i = 0; i < stage.ballCount && i < 8; ++i)
        std::printf(" (%.0f,%.0f %+.1f,%+.1f)", stage.balls[i].x, stage.balls[i].y, stage.balls[i].vx,
                    stage.balls[i].vy);
    std::printf("\n    left:");
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Block& block = stage.blocks[cell];
        if (block.state == Solid && block.type != 5 && (block.type < 12 || block.type > 15))
            std::printf(" r%dc%d", cell / 15, cell % 15);
    }
    std::printf("\n");
}

// Try t starts the clock elsewhere, which seeds other random numbers, and the
// first ball from elsewhere along the paddle's line.
StageRun PlayStage(int stageIndex, bool trace, int t)
{
    int stalls = 0;
    StageRun run;
    if (!ReachTitle(7919u * t))
        return run;
    game.run.stageIndex = stageIndex;
    StartStage();
    game.scene = Play;
    HeadlessMoveMouse(256 + (t % 2 == 0 ? 1 : -1) * 19 * t, 300);
    if (!Pass())
        return run;
    while (game.scene == Play && run.playedMs < kGiveUpMs && PlayFrame(run.player, kFrameMs)) {
        run.playedMs += kFrameMs;
        if (trace && run.player.stalls != stalls) {
            stalls = run.player.stalls;
            PrintStall(run.playedMs);
        }
    }
    run.endScene = game.scene;
    EndGame();
    return run;
}

std::string Clock(uint32_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%2.2um%2.2us%2.2u", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
    return text;
}

std::string Outcome(const StageRun& run)
{
    if (run.endScene == StageClear)
        return Clock(run.playedMs);
    if (run.endScene == GameOver)
        return "not cleared (game over after " + std::to_string(run.playedMs / 1000) + "s)";
    return "not cleared";
}

struct AutoplayOptions {
    bool wholeRun = false;
    std::string journal;  // for the whole run, absolute
    bool trace = false;
    int tries = 1;
    std::vector<int> stages;
};

int PlayStages(const AutoplayOptions& options)
{
    if (options.tries == 1)
        std::printf("stage  time to clear                    launched  released  lost  stalls\n");
    else
        std::printf("stage  median    slowest   cleared\n");
    int cleared = 0;
    for (int stage : options.stages) {
        std::vector<uint32_t> times;
        for (int t = 0; t < options.tries; ++t) {
            const StageRun run = PlayStage(stage - 1, options.trace, t);
            times.push_back(run.endScene == StageClear ? run.playedMs : kGiveUpMs);
            if (options.tries == 1)
                std::printf("%5d  %-31s  %8d  %8d  %4d  %6d\n", stage, Outcome(run).c_str(), run.player.launched,
                            run.player.released, run.player.lost, run.player.stalls);
        }
        std::sort(times.begin(), times.end());
        const int clears =
            static_cast<int>(std::count_if(times.begin(), times.end(), [](uint32_t ms) { return ms < kGiveUpMs; }));
        cleared += clears == options.tries;
        if (options.tries > 1)
            std::printf("%5d  %s  %s  %d/%d\n", stage, Clock(times[times.size() / 2]).c_str(),
                        clears == options.tries ? Clock(times.back()).c_str() : "  never ", clears, options.tries);
        std::fflush(stdout);
    }
    std::printf("cleared %d of %zu\n", cleared, options.stages.size());
    return 0;
}

// A press on the left button, seen by one frame, then let go.
bool ClickAt(int x, int y)
{
    HeadlessMoveMouse(x, y);
    PostHostMessage(HostMessage{HostMessageKind::LeftButtonDown});
    if (!Pass())
        return false;
    PostHostMessage(HostMessage{HostMessageKind::LeftButtonUp});
    return Pass();
}

// Clicks every few frames until the click has done its work.
bool ClickUntil(int x, int y, const std::function<bool()>& done)
{
    for (int tries = 0; tries < 100; ++tries) {
        if (PassUntil(done, 8))
            return true;
        if (!ClickAt(x, y))
            return false;
    }
    return done();
}

bool PanelOpen(PanelId id) { return game.menus.panels[id].state == Open; }

// GAME START, TIME TRIAL MODE, a name on the grid, OK: up to stage 1's intro.
bool StartTimeTrial(const char* name)
{
    if (!ClickUntil(320, 296, [] { return PanelOpen(ModeSelect); }))
        return false;
    const Panel& modes = game.menus.panels[ModeSelect];
    if (!ClickUntil(8 * modes.col + 4 * modes.cols, 16 * (modes.row + 4) + 8, [] { return game.scene == NameEntry; }))
        return false;
    for (int i = 0; i < 7; ++i)  // the name last used stands in the field
        if (!ClickAt(320, 392))
            return false;
    for (const char* c = name; *c != 0; ++c)
        if (!ClickAt(32 + 18 * ((*c - 32) % 32) + 9, 288 + 16 * ((*c - 32) / 32) + 8))
            return false;
    return ClickUntil(320, 440, [] { return game.scene == StageIntro; });
}

// The ending to its last credit, a key to the ranking, a look at it, and Esc.
void WatchEndingAndQuit()
{
    constexpr int kEndingPasses = 75 * 1000 / kFrameMs;
    constexpr int kRankingPasses = 8 * 1000 / kFrameMs;
    for (int pass = 0; pass < kEndingPasses; ++pass)
        if (!Pass())
            return;
    PostHostMessage(HostMessage{HostMessageKind::KeyDown, kSpace});
    if (!PassUntil([] { return game.scene == Ranking; }))
        return;
    for (int pass = 0; pass < kRankingPasses; ++pass)
        if (!Pass())
            return;
    PostHostMessage(HostMessage{HostMessageKind::KeyDown, kEscape});
    while (Pass()) {}
}

int PlayRun(const char* journal)
{
    if (journal != nullptr) {
        std::string error;
        if (!StartJournalRecording(journal, "talus_autoplay --run", &error)) {
            std::fprintf(stderr, "%s: %s\n", journal, error.c_str());
            return 1;
        }
    }
    if (!ReachTitle() || !StartTimeTrial("AUTO")) {
        std::fprintf(stderr, "the run did not start\n");
        return 1;
    }
    std::printf("stage  time      tries  launched  released  lost\n");
    constexpr int32_t kStageLimitMs = 30 * 60 * 1000;  // over all tries of one stage
    int stage = -1, tries = 0;
    int32_t stageStart = 0;
    ScriptedPlayer player;
    while (game.scene != Ending && game.run.totalTime - stageStart < kStageLimitMs) {
        if (game.run.stageIndex != stage) {
            stage = game.run.stageIndex;
            stageStart = game.run.totalTime;
            tries = 1;
            player = ScriptedPlayer{};
        }
        if (game.scene == StageClear || game.scene == GameOver) {
            if (game.scene == StageClear)
                std::printf("%5d  %s  %5d  %8d  %8d  %4d\n", stage + 1, Clock(game.run.stageTimes[stage]).c_str(),
                            tries, player.launched, player.released, player.lost);
            else
                tries += 1;
            std::fflush(stdout);
            const int32_t left = game.scene;
            // A look at the screen first, as a player takes.
            for (uint32_t ms = 0; ms < kLookMs; ms += kFrameMs)
                if (!Pass())
                    return 1;
            if (!ClickUntil(320, 300, [left] { return game.scene != left; }))
                return 1;
            player.lastBlocksLeft = -1;
            continue;
        }
        if (!PlayFrame(player, kFrameMs))
            return 1;
    }
    const bool ended = game.scene == Ending;
    if (ended)
        std::printf("total  %s  ending reached\n", Clock(game.run.totalTime).c_str());
    else
        std::printf("total  %s  given up at stage %d\n", Clock(game.run.totalTime).c_str(), stage + 1);
    if (ended)
        WatchEndingAndQuit();
    StopJournal();
    EndGame();
    return ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    AutoplayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const int stage = std::atoi(argv[i]);
        if (arg == "--run")
            options.wholeRun = true;
        else if (arg == "--journal" && i + 1 < argc)
            options.journal = std::filesystem::absolute(argv[++i]).string();
        else if (arg == "--stalls")
            options.trace = true;
        else if (arg == "--tries" && i + 1 < argc && std::atoi(argv[i + 1]) > 0)
            options.tries = std::atoi(argv[++i]);
        else if (stage >= 1 && stage <= kStageCount)
            options.stages.push_back(stage);
        else {
            std::fprintf(stderr,
                         "usage: talus_autoplay [--stalls] [--tries N] [stage 1..50 ...] | --run [--journal FILE]\n");
            return 2;
        }
    }
    if (options.stages.empty())
        for (int stage = 1; stage <= kStageCount; ++stage)
            options.stages.push_back(stage);

    // The game writes its save files into the working folder: keep them out of the way.
    std::string folder = (std::filesystem::temp_directory_path() / "talus-autoplay-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0)
        return 1;
    const int result =
        options.wholeRun ? PlayRun(options.journal.empty() ? nullptr : options.journal.c_str()) : PlayStages(options);
    std::filesystem::remove_all(folder);
    return result;
}
