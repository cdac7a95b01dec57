/*
 * Drives the game on the headless backend with random input for a set span of game time and fills
 * a SoakReport with what it saw. RunSoak starts a journal, seeds the tick and a Hand from one
 * seed, starts the game and hands over to PlayFor. Each pass moves the mouse, maybe presses
 * buttons or keys or drops focus, picks a frame time, advances the tick and runs one timed loop
 * pass, then Observe folds the scene, stage and open panels into bit masks. The live heap is
 * sampled once after a minute of game time and again at the end. Only if nothing has failed by
 * then does QuitAndReadBack send Esc and check that the saved records load back equal.
 */
#include "support/soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "gfx/display.h"
#include "menus/panel.h"
#include "platform/display_device.h"
#include "platform/headless/headless.h"
#include "platform/journal.h"
#include "records/records.h"
#include "shell/host.h"
#include "state/game_state.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of the bytes in use (its allocator replaces malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Used both for the one heap sample and to turn SoakOptions::gameMinutes into the game time
// PlayFor runs for.
constexpr uint64_t kMinuteMs = 60 * 1000;
// Wall-clock time of one RunLoopPass; a longer pass ends the soak with a failure.
constexpr double kSlowPassMs = 1000;
// Growth the live heap may show between the minute sample and the end: 256 * 1024 = 262144 bytes.
constexpr long long kHeapSlack = 256 * 1024;
// Kept out of kKeys because it quits the game; only QuitAndReadBack sends it.
constexpr int32_t kEscape = 27;
// Letters, digits, space, Enter, Tab and keys that type nothing (arrows, F1, Insert).
constexpr int32_t kKeys[] = {'A', 'P', 'Q', 'Z', '0', '7', ' ', 13, 9, 0x14F, 0x150, 0x151, 0x152, 0x13A, 0x149};

// Bytes handed out by the allocator, not pages: the sanitizer's own count under ASan, otherwise
// mallinfo2's uordblks (in use in the arena) plus hblkhd (in mmapped blocks).
long long LiveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

// The second field of statm is resident pages, scaled here by the page size; if the file cannot be
// read both stay 0 and the result is 0.
long long ResidentBytes()
{
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// All random choices of a run come from this one mt19937, so a seed repeats the same input as long
// as the game answers the same way.
struct Hand {
    std::mt19937 random;
    double vx = 0, vy = 0;  // the hand's drift, display pixels per pass
    int leftHeld = 0;       // passes the left button stays down; 0: up
    int burst = 0;          // launches still to come in this burst
    int awayFor = 0;        // passes until the window is active again; 0: active

    // Chance is true with probability p; Between includes both ends, as uniform_int_distribution
    // does; Wobble is normal around 0.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    double Wobble(double spread) { return std::normal_distribution<double>(0, spread)(random); }
};

void Post(HostMessageKind kind, int32_t param = 0) { PostHostMessage(HostMessage{kind, param}); }

// Playing a stage, not a menu: the paddle and the balls have the hand.
bool InStage() { return (game.scene & kStageScenes) != 0 && NoPlayPanelOpen(); }

// The box of an open panel, where a player's eyes go; false when none is open.
bool OpenPanelBox(Hand& hand, int* x, int* y)
{
    // Scans from the highest id down, so among several open panels the one with the largest id is
    // picked; Opening and Closing panels count as open. Cells are 8 pixels wide and 16 tall: col
    // 10, cols 20 gives x in 88..232, and row 5, rows 4 gives y in 88..136, each in the middle of
    // a text row.
    for (int id = kPanelCount - 1; id >= 0; --id) {
        const Panel& panel = game.menus.panels[id];
        if (panel.state == Closed)
            continue;
        *x = 8 * panel.col + hand.Between(8, 8 * panel.cols - 8);
        *y = 16 * (panel.row + hand.Between(0, panel.rows - 1)) + 8;
        return true;
    }
    return false;
}

// Where the screens without a panel show what can be clicked.
struct Region {
    // Bounds are inclusive, since Between can return either end.
    int32_t scene;
    int left, top, right, bottom;
};
// Scenes not listed here, Play among them, make MenuRegion return false.
constexpr Region kMenuRegions[] = {
    {Title, 200, 280, 440, 370},     // the menu lines
    {NameEntry, 32, 280, 608, 450},  // the characters and the buttons
    {Ranking, 16, 150, 624, 470},    // the views, the stages and EXIT
    {StageClear, 16, 16, 496, 470},  // a click goes on
    {GameOver, 16, 16, 496, 470},
};

bool MenuRegion(Hand& hand, int* x, int* y)
{
    for (const Region& region : kMenuRegions) {
        if (region.scene == game.scene) {
            *x = hand.Between(region.left, region.right);
            *y = hand.Between(region.top, region.bottom);
            return true;
        }
    }
    return false;
}

// From where the cursor stands (the game moves it too): a drift that wanders,
// now and then a jump across the screen, or to what a player would look at.
void MoveMouse(Hand& hand)
{
    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    // On 3% of passes the hand aims at a panel or menu region; when neither exists, x and y are
    // left as read and the chain falls through to the jump chance. Any aim or jump zeroes the
    // drift.
    if (hand.Chance(0.03) && (OpenPanelBox(hand, &x, &y) || MenuRegion(hand, &x, &y))) {
        hand.vx = hand.vy = 0;
    } else if (hand.Chance(0.01)) {
        x = hand.Between(0, 639);
        y = hand.Between(0, 479);
        hand.vx = hand.vy = 0;
    } else {
        // The drift keeps 85% of the last velocity plus normal noise of spread 1.5; the cast
        // truncates toward zero, so a velocity under 1 moves nothing. Example: vx 2.0 becomes 1.7
        // + 0.3 = 2.0 and moves 2 pixels.
        hand.vx = 0.85 * hand.vx + hand.Wobble(1.5);
        hand.vy = 0.85 * hand.vy + hand.Wobble(1.5);
        x += static_cast<int>(hand.vx);
        y += static_cast<int>(hand.vy);
    }
    // Leaving the screen flips the velocity; the position itself is clamped when sent.
    if (x < 0 || x > 639)
        hand.vx = -hand.vx;
    if (y < 0 || y > 479)
        hand.vy = -hand.vy;
    HeadlessMoveMouse(std::clamp(x, 0, 639), std::clamp(y, 0, 479));
}

void PressButtons(Hand& hand, SoakReport& report)
{
    // The release is posted on the pass the held count reaches 0.
    if (hand.leftHeld > 0) {
        if (--hand.leftHeld == 0)
            Post(HostMessageKind::LeftButtonUp);
    } else if (hand.Chance(InStage() ? 0.01 : 0.03)) {
        Post(HostMessageKind::LeftButtonDown);
        ++report.clicks;
        // InStage reads the same state as before, since the press is not handled until
        // RunLoopPass. In a stage 30% of presses are held 30..240 passes (about 0.5 to 4 s at 16
        // to 17 ms); elsewhere 1..6 passes.
        hand.leftHeld = InStage() && hand.Chance(0.3) ? hand.Between(30, 240) : hand.Between(1, 6);
    }
    // A burst is spent only in a stage, one right press with chance 0.3 a pass; outside a stage a
    // new burst count may replace what remains.
    if (InStage() && hand.burst > 0) {
        if (hand.Chance(0.3)) {
            Post(HostMessageKind::RightButtonDown);
            --hand.burst;
            ++report.launches;
        }
    } else if (hand.Chance(InStage() ? 0.01 : 0.002)) {
        hand.burst = hand.Between(1, 8);
    }
}

void PressKeysAndSwitch(Hand& hand, SoakReport& report)
{
    // 0.15% of passes type one key; the index range 0..size-1 covers each entry of kKeys.
    if (hand.Chance(0.0015)) {
        Post(HostMessageKind::KeyDown, kKeys[hand.Between(0, std::size(kKeys) - 1)]);
        ++report.keys;
    }
    // While away the count runs down and the window is reactivated on the pass it reaches 0.
    if (hand.awayFor > 0) {
        if (--hand.awayFor == 0)
            Post(HostMessageKind::ActivateApp, 1);
    } else if (hand.Chance(0.0002) && display.device != nullptr) {
        // Another program takes the screen for a while, as a task switch does.
        LoseAllSurfaces(display.device);
        // Posted after the surfaces are lost; the window then stays inactive for 5..120 passes.
        Post(HostMessageKind::ActivateApp, 0);
        hand.awayFor = hand.Between(5, 120);
        ++report.focusLosses;
    }
}

// Mostly a 60 Hz display; now and then a slow frame, a stall or a quick one.
uint32_t FrameTime(Hand& hand)
{
    // One roll picks a band: below 0.002 a stall of 100..600 ms, up to 0.02 a 33 ms frame, up to
    // 0.03 a quick 0..5 ms frame, and the other 97% split evenly between 16 and 17 ms, about 60 Hz
    // on average.
    const double roll = std::uniform_real_distribution<double>(0, 1)(hand.random);
    if (roll < 0.002)
        return static_cast<uint32_t>(hand.Between(100, 600));
    if (roll < 0.02)
        return 33;
    if (roll < 0.03)
        return static_cast<uint32_t>(hand.Between(0, 5));
    return hand.Chance(0.5) ? 16 : 17;
}

// The counters move only when the scene changes, so a scene lasting many passes counts once; each
// comparison adds 0 or 1.
void Observe(SoakReport& report, int32_t& lastScene)
{
    if (game.scene != lastScene) {
        report.stageStarts += game.scene == StageIntro;
        report.stageClears += game.scene == StageClear;
        report.gameOvers += game.scene == GameOver;
        report.rankingVisits += game.scene == Ranking;
        lastScene = game.scene;
    }
    // Scene values are ORed in as bit words, the same way DescribeSoak tests them.
    report.scenes |= static_cast<uint32_t>(game.scene);
    if (game.scene == Play)
        report.stages |= uint64_t{1} << game.run.stageIndex;
    for (int id = 0; id < kPanelCount; ++id) {
        if (game.menus.panels[id].state != Closed)
            report.panels |= 1u << id;
    }
}

// Runs until the summed frame times reach gameMs, game time rather than wall time: two minutes is
// 120000 ms, roughly 7,000 passes at the mix FrameTime gives. Returns early on the first failure.
void PlayFor(uint64_t gameMs, Hand& hand, SoakReport& report)
{
    int32_t lastScene = game.scene;
    int exitCode = 0;
    while (report.gameMs < gameMs) {
        MoveMouse(hand);
        PressButtons(hand, report);
        PressKeysAndSwitch(hand, report);
        const uint32_t dt = FrameTime(hand);
        // The tick moves before the pass so the loop sees dt elapse within it.
        HeadlessAdvanceTick(dt);
        // Only RunLoopPass is timed, not the input made for it.
        const auto start = std::chrono::steady_clock::now();
        const int running = RunLoopPass(&exitCode);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++report.passes;
        report.gameMs += dt;
        // The slowest pass is recorded before the checks, so a pass that fails for slowness shows
        // in the figures.
        if (ms > report.slowestPassMs) {
            report.slowestPassMs = ms;
            report.slowestPass = report.passes;
        }
        // RunLoopPass returning 0 means the loop ended, which no input here should cause since Esc
        // is never typed.
        if (!running) {
            report.failure = "the game quit by itself at pass " + std::to_string(report.passes);
            return;
        }
        if (ms > kSlowPassMs) {
            report.failure = "pass " + std::to_string(report.passes) + " took " + std::to_string(ms) + " ms";
            return;
        }
        Observe(report, lastScene);
        // A negative heapAtMinute means not yet sampled, so the sample is taken once, on the first
        // pass at or past a minute; with gameMinutes 0 the loop never runs and it stays -1.
        if (report.heapAtMinute < 0 && report.gameMs >= kMinuteMs) {
            report.heapAtMinute = LiveHeapBytes();
            report.residentAtMinute = ResidentBytes();
        }
    }
}

// Esc, as a player quits; the records must come back from the files as they were.
void QuitAndReadBack(SoakReport& report)
{
    // A copy taken before quitting, to compare the reloaded records with.
    const RecordBook kept = game.records;
    int exitCode = 0;
    // One Esc and one pass: the pass must end the loop.
    Post(HostMessageKind::KeyDown, kEscape);
    HeadlessAdvanceTick(16);
    if (RunLoopPass(&exitCode)) {
        report.failure = "Esc did not quit";
        return;
    }
    StopJournal();
    // Cleared first so any field LoadRecords does not fill differs from the copy and fails the
    // check.
    game.records = RecordBook{};
    LoadRecords();
    // The placements are taken from the copy, so they are left out of the comparison.
    std::copy(std::begin(kept.stagePlacement), std::end(kept.stagePlacement), game.records.stagePlacement);
    game.records.totalPlacement = kept.totalPlacement;
    if (!(game.records == kept))
        report.failure = "the saved records did not load back unchanged";
}

}  // namespace

// If the journal cannot start, the report returns at once with the heap and resident fields still
// -1.
SoakReport RunSoak(const SoakOptions& options)
{
    SoakReport report;
    // Written in the working folder before StartGame, so it is in place at start-up.
    std::ofstream("talus130.sys", std::ios::binary) << "64$1$1$$";  // free mode unlocked
    std::string error;
    const std::string comment = "random play, seed " + std::to_string(options.seed);
    if (!StartJournalRecording(options.journal.c_str(), comment.c_str(), &error)) {
        report.failure = error;
        return report;
    }
    // Times a fixed odd number, wrapping in 32 bits, so distinct seeds start from distinct ticks.
    HeadlessSetTick(options.seed * 2654435761u);
    Hand hand{std::mt19937(options.seed)};
    // StartGame gives -1 when the game has started.
    if (StartGame() != -1)
        report.failure = "the game did not start";
    else
        PlayFor(uint64_t{options.gameMinutes} * kMinuteMs, hand, report);
    report.heapAtEnd = LiveHeapBytes();
    report.residentAtEnd = ResidentBytes();
    // Checked only when nothing failed and a minute sample exists; the end figure may exceed it by
    // up to kHeapSlack.
    if (report.failure.empty() && report.heapAtMinute >= 0 && report.heapAtEnd > report.heapAtMinute + kHeapSlack)
        report.failure = "the heap grew after the first minute, from " + std::to_string(report.heapAtMinute) + " to "
                         + std::to_string(report.heapAtEnd) + " bytes";
    // Quitting is tried only without an earlier failure, so failure always holds the first one
    // found.
    if (report.failure.empty())
        QuitAndReadBack(report);
    // Reached on every path once the journal has started.
    StopJournal();
    return report;
}

std::string DescribeSoak(const SoakReport& report)
{
    static const std::pair<int32_t, const char*> kSceneNames[] = {
        {Loading, "Loading"},       {Title, "Title"},   {NameEntry, "NameEntry"},
        {StageIntro, "StageIntro"}, {Play, "Play"},     {StageClear, "StageClear"},
        {GameOver, "GameOver"},     {Ending, "Ending"}, {Ranking, "Ranking"}};
    // Indexed by panel id, so the order follows the ids, one name for each of the kPanelCount ids.
    static const char* const kPanelNames[] = {"Options",      "Volume",      "Pause",      "ResetData",
                                              "BrokenBlocks", "StageSelect", "ModeSelect", "Message"};
    // Game time is printed in whole seconds, truncated.
    std::string text = "soak: " + std::to_string(report.passes) + " passes, " + std::to_string(report.gameMs / 1000)
                       + " s of game time\n  scenes:";
    for (const auto& [scene, name] : kSceneNames) {
        if (report.scenes & static_cast<uint32_t>(scene))
            (text += ' ') += name;
    }
    text += "\n  panels:";
    for (int id = 0; id < kPanelCount; ++id) {
        if (report.panels & (1u << id))
            (text += ' ') += kPanelNames[id];
    }
    text += "\n  stages played:";
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (report.stages & (uint64_t{1} << stage))
            (text += ' ') += std::to_string(stage + 1);
    }
    char figures[512];
    // snprintf cuts the text at the 512-byte buffer rather than overrun it.
    std::snprintf(figures, sizeof figures,
                  "\n  %d stage starts, %d clears, %d game overs, %d visits to the ranking\n"
                  "  %d clicks, %d launches, %d keys, %d task switches\n"
                  "  slowest pass %.1f ms (pass %llu); heap %lld bytes after a minute, %lld at the end;"
                  " resident %lld and %lld\n",
                  report.stageStarts, report.stageClears, report.gameOvers, report.rankingVisits, report.clicks,
                  report.launches, report.keys, report.focusLosses, report.slowestPassMs,
                  static_cast<unsigned long long>(report.slowestPass), report.heapAtMinute, report.heapAtEnd,
                  report.residentAtMinute, report.residentAtEnd);
    text += figures;
    text += report.failure.empty() ? "  no fault\n" : "  FAULT: " + report.failure + "\n";
    return text;
}
