// Two minutes of random play over the whole game end clean: no fault, no slow
// pass, no growing heap, records that load back, and a journal that replays the
// run exactly. A failing soak leaves its journal in <build>/soak for talus_soak
// --replay (headless) or talus --replay (in the window).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "support/headless_game.h"
#include "support/journal_replay.h"
#include "support/soak.h"

namespace {

class Soak : public HeadlessGame {};

TEST_F(Soak, TwoMinutesOfRandomPlayEndClean)
{
    // TALUS_SOAK_SEED plays a chosen soak again.
    const char* chosen = std::getenv("TALUS_SOAK_SEED");
    SoakOptions options;
    options.seed =
        chosen != nullptr ? static_cast<uint32_t>(std::strtoul(chosen, nullptr, 10)) : std::random_device{}();
    const std::filesystem::path folder = std::filesystem::path(TALUS_BINARY_DIR) / "soak";
    std::filesystem::create_directories(folder);
    options.journal = (folder / ("soak-" + std::to_string(options.seed) + ".journal")).string();
    std::printf("soak: seed %u; if it fails, its journal stays at %s; replay it with\n"
                "  %s/talus_soak --replay %s\n",
                options.seed, options.journal.c_str(), TALUS_BINARY_DIR, options.journal.c_str());

    const SoakReport report = RunSoak(options);
    std::printf("%s", DescribeSoak(report).c_str());
    EXPECT_EQ(report.failure, "");
    EXPECT_GE(report.gameMs, 2 * 60 * 1000u);
    EXPECT_GE(report.heapAtMinute, 0) << "the heap was measured after the first minute";

    HeadlessReset();
    ReplayReport replay;
    std::string error;
    ASSERT_TRUE(ReplayOnHeadless(options.journal.c_str(), &replay, &error)) << error;
    EXPECT_EQ(replay.firstDifference, -1) << replay.difference;
    EXPECT_EQ(replay.passesReplayed, replay.journalPasses);
    if (!HasFailure())
        std::filesystem::remove(options.journal);
}

}  // namespace
