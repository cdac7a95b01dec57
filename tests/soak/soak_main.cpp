// Random play for as long as asked, recorded in a journal, or a journal replayed:
//   talus_soak [--minutes N] [--seed S] [--journal FILE] [--keep]
//   talus_soak --replay FILE
// Both run headless in a fresh folder. The journal of a failing soak stays (with
// --keep, any soak's), and replays here or in the game's window (talus --replay).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "support/journal_replay.h"
#include "support/soak.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: talus_soak [--minutes N] [--seed S] [--journal FILE] [--keep] | --replay FILE\n");
    return 2;
}

int Replay(const std::string& path)
{
    ReplayReport report;
    std::string error;
    if (!ReplayOnHeadless(path.c_str(), &report, &error)) {
        std::fprintf(stderr, "talus_soak: %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    std::printf("replayed %u of %u passes, %u frames checked\n", report.passesReplayed, report.journalPasses,
                report.framesChecked);
    if (report.firstDifference >= 0) {
        std::printf("pass %lld differs: %s\n", static_cast<long long>(report.firstDifference),
                    report.difference.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    SoakOptions options;
    options.seed = std::random_device{}();
    std::string replay;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--minutes") == 0 && hasValue)
            options.gameMinutes = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--journal") == 0 && hasValue)
            options.journal = argv[++i];
        else if (std::strcmp(argv[i], "--replay") == 0 && hasValue)
            replay = argv[++i];
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
        else
            return Usage();
    }
    if (!replay.empty())
        replay = std::filesystem::absolute(replay).string();
    if (options.journal.empty())
        options.journal = "talus-soak-" + std::to_string(options.seed) + ".journal";
    options.journal = std::filesystem::absolute(options.journal).string();

    // The game writes its save files into the working folder: keep them out of the way.
    std::string folder = (std::filesystem::temp_directory_path() / "talus-soak-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0)
        return 1;
    HeadlessReset();
    int code = 0;
    if (!replay.empty()) {
        code = Replay(replay);
    } else {
        std::printf("soak: seed %u, %u minutes of game time, journal %s\n", options.seed, options.gameMinutes,
                    options.journal.c_str());
        std::fflush(stdout);
        const SoakReport report = RunSoak(options);
        std::printf("%s", DescribeSoak(report).c_str());
        code = report.failure.empty() ? 0 : 1;
        if (code == 0 && !keep)
            std::filesystem::remove(options.journal);
        else
            std::printf("its journal: talus_soak --replay %s\n", options.journal.c_str());
    }
    std::filesystem::remove_all(folder);
    return code;
}
