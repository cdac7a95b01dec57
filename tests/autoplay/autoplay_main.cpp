// Plays stages with the scripted player in the headless loop and prints how each
// went: talus_autoplay [stage 1..50 ...]; no stage named plays all fifty.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "platform/headless/headless.h"
#include "playfield/playfield.h"
#include "shell/host.h"
#include "state/game_state.h"
#include "support/scripted_player.h"

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kGiveUpMs = 10 * 60 * 1000;

struct StageRun {
    uint32_t playedMs = 0;
    int32_t endScene = Play;
    ScriptedPlayer player;
};

bool ReachTitle()
{
    if (StartGame() != -1)
        return false;
    int exitCode = 0;
    for (int pass = 0; pass < 1000 && game.scene != Title; ++pass) {
        HeadlessAdvanceTick(kFrameMs);
        if (RunLoopPass(&exitCode) == 0)
            return false;
    }
    return game.scene == Title;
}

StageRun PlayStage(int stageIndex)
{
    StageRun run;
    HeadlessReset();
    game = GameState{};
    if (!ReachTitle())
        return run;
    game.run.stageIndex = stageIndex;
    StartStage();
    game.scene = Play;
    while (game.scene == Play && run.playedMs < kGiveUpMs && PlayFrame(run.player, kFrameMs))
        run.playedMs += kFrameMs;
    run.endScene = game.scene;
    DestroyHostWindow();
    ReleaseDisplay();
    return run;
}

std::string Outcome(const StageRun& run)
{
    char text[64];
    if (run.endScene == StageClear) {
        const uint32_t ms = run.playedMs;
        std::snprintf(text, sizeof text, "%2.2um%2.2us%2.2u", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
    } else if (run.endScene == GameOver) {
        std::snprintf(text, sizeof text, "not cleared (game over after %us)", run.playedMs / 1000);
    } else {
        std::snprintf(text, sizeof text, "not cleared");
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> stages;
    for (int i = 1; i < argc; ++i) {
        const int stage = std::atoi(argv[i]);
        if (stage < 1 || stage > kStageCount) {
            std::fprintf(stderr, "usage: talus_autoplay [stage 1..50 ...]\n");
            return 2;
        }
        stages.push_back(stage);
    }
    if (stages.empty())
        for (int stage = 1; stage <= kStageCount; ++stage)
            stages.push_back(stage);

    // The game writes its save files into the working folder: keep them out of the way.
    std::string folder = (std::filesystem::temp_directory_path() / "talus-autoplay-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0)
        return 1;

    std::printf("stage  time to clear                    launched  released  lost\n");
    int cleared = 0;
    for (int stage : stages) {
        const StageRun run = PlayStage(stage - 1);
        cleared += run.endScene == StageClear;
        std::printf("%5d  %-31s  %8d  %8d  %4d\n", stage, Outcome(run).c_str(), run.player.launched,
                    run.player.released, run.player.lost);
        std::fflush(stdout);
    }
    std::printf("cleared %d of %zu\n", cleared, stages.size());
    std::filesystem::remove_all(folder);
    return 0;
}
