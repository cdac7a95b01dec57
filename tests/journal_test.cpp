// Journals: a game played by the menus is recorded and replayed frame for frame,
// the platform's unusual answers come back in the replay, a changed input is
// caught at the pass it shows, and damaged journals are refused before the game
// starts.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "gfx/display.h"
#include "platform/audio_backend.h"
#include "platform/display_device.h"
#include "platform/headless/headless_sound.h"
#include "platform/journal_format.h"
#include "state/game_state.h"
#include "support/headless_game.h"
#include "support/journal_replay.h"
#include "support/scripted_player.h"
#include "support/stage_fixture.h"

namespace {

// The key code of Esc, 27, which ends the game and so the recorded run.
constexpr int32_t kEscape = 27;
// Caps the automatic play at three minutes of game time, so a player that never clears the stage
// cannot hold the test forever.
constexpr uint32_t kPlayLimitMs = 3 * 60 * 1000;
// Stage rows for StageSheet: four empty rows, then one holding five '0' blocks in columns 5 to 9.
const StageRows kFiveBlocks = {"", "", "", "", ".....00000....."};

class Journal : public HeadlessGame {
protected:
    void TearDown() override
    {
        // The journal is stopped before the base TearDown, so a test that failed mid-run leaves no
        // recording or replay going into the next test.
        StopJournal();
        HeadlessResetSoundFaults();
        HeadlessGame::TearDown();
    }

    // Back to a machine just switched on, the save files left as they are.
    void Restart()
    {
        // The order matters: the journal stops first so the shutdown below is not recorded, and
        // the window is destroyed only if it is open.
        StopJournal();
        if (HeadlessWindowOpen())
            DestroyHostWindow();
        ReleaseDisplay();
        HeadlessReset();
        HeadlessResetSoundFaults();
        // A fresh GameState and a cleared loopEnded_ let Start and Pass run again as on a first
        // launch.
        game = GameState{};
        loopEnded_ = false;
    }

    void StartRecording(const char* comment)
    {
        std::string error;
        ASSERT_TRUE(StartJournalRecording("run.journal", comment, &error)) << error;
    }

    bool UntilPanelOpen(PanelId id)
    {
        // After the panel reports Open, 500 ms more pass before anything clicks on it.
        return PassUntil([id] { return game.menus.panels[id].state == Open; }) && PassFor(500);
    }

    // The middle of the name entry's grid cell of a character.
    static int CellX(char ch) { return 32 + 18 * ((ch - 32) % 32) + 9; }
    // 'J' sits in grid row 42 / 32 = 1, so y = 288 + 16 + 8 = 312.
    static int CellY(char ch) { return 288 + 16 * ((ch - 32) / 32) + 8; }

    // By the menus: a lost display on the title, the time trial, a name, the
    // first stage played to its clear with a pause on the way, the next stage's
    // intro, and Esc.
    void PlayShortGame()
    {
        ASSERT_EQ(Start(), -1);
        ASSERT_TRUE(PassUntilScene(Title));
        // The lost display on the title, followed by an activation, puts a surface loss and a
        // restore into the recording.
        LoseAllSurfaces(display.device);
        ASSERT_TRUE(PassFor(100));
        Send(HostMessageKind::ActivateApp, 1);
        ASSERT_TRUE(PassFor(300));
        ASSERT_TRUE(ClickAt(320, 296));  // GAME START
        ASSERT_TRUE(UntilPanelOpen(ModeSelect));
        ASSERT_TRUE(ClickAt(260, 216));  // TIME TRIAL MODE
        ASSERT_TRUE(PassUntilScene(NameEntry));
        ASSERT_TRUE(PassFor(300));
        for (char ch : {'J', 'O'})
            ASSERT_TRUE(ClickAt(CellX(ch), CellY(ch)));
        ASSERT_TRUE(ClickAt(320, 440));  // OK
        ASSERT_TRUE(PassUntilScene(Play));

        ScriptedPlayer player;
        bool paused = false;
        const uint32_t start = GetTickCount32();
        // The play loop runs until the stage leaves Play or the time cap is spent; the ASSERT
        // below demands that it cleared.
        while (game.scene == Play && GetTickCount32() - start < kPlayLimitMs) {
            // The pause comes once, on the first pass after the scripted player has launched a
            // ball, and CANCEL resumes play.
            if (!paused && player.launched > 0) {
                paused = true;
                PressKey('P');
                ASSERT_TRUE(UntilPanelOpen(Pause));
                ASSERT_TRUE(ClickAt(196, 296));  // CANCEL
            }
            ASSERT_TRUE(PlayFrame(player));
        }
        ASSERT_EQ(game.scene, StageClear);
        // The click that leaves StageClear is made only once the phase has moved off 0; a click in
        // phase 0 would be ignored.
        ASSERT_TRUE(PassUntil([] { return game.phase != 0; }));
        ASSERT_TRUE(ClickAt(320, 240));
        ASSERT_TRUE(PassFor(1000));
        PressKey(kEscape);
        // The Esc ends the loop, so Pass returns false, and the journal is closed after the game
        // itself.
        EXPECT_FALSE(Pass());
        StopJournal();
    }

    // EXPECT rather than ASSERT because the report has to be returned even when the replay fails.
    ReplayReport Replay(const char* path = "run.journal")
    {
        ReplayReport report;
        std::string error;
        // A failed replay carries its reason in error, which is printed with the failure.
        EXPECT_TRUE(ReplayOnHeadless(path, &report, &error)) << error;
        return report;
    }
};

TEST_F(Journal, AGameByTheMenusReplaysFrameForFrame)
{
    HeadlessSetResource("DATA", ResourceType::Bitmap, StageSheet({{0, kFiveBlocks}}));
    HeadlessSetTick(0x7ffff000);  // the seed and a clock that wraps during the game
    HeadlessHideModule("dsound.dll");
    StartRecording("a short game by the menus");
    PlayShortGame();
    ASSERT_FALSE(HasFatalFailure());
    const RecordBook recorded = game.records;
    const HeadlessFrame lastFrame = HeadlessLastFrame();
    // The journal is read as text here so the search below can check that each kind of entry made
    // it into the file.
    const std::string journal = ReadBytes("run.journal");
    ASSERT_STREQ(recorded.stageRanking[0][0].name, "JO");
    for (const char* entry : {" X", " F", " A1", " D", " U", " R", " K80", " K27", " T2026-12-12_12:00:00",
                              " Mdsound.dll", " Wtalus130.dat=", "\nread talus130.sys 0\n", "\nend\n"})
        EXPECT_NE(journal.find(entry), std::string::npos) << "the journal holds " << entry;

    // The replay reads the recorded save files, not what the recording left.
    Restart();
    // Different settings are on disk for the replay: it has to take the recorded file contents and
    // leave this file untouched.
    WriteBytes("talus130.sys", "128$0$1$OTHER$");
    HeadlessSetResource("DATA", ResourceType::Bitmap, StageSheet({{0, kFiveBlocks}}));
    const ReplayReport report = Replay();
    EXPECT_EQ(report.firstDifference, -1) << report.difference;
    EXPECT_TRUE(report.finished);
    EXPECT_EQ(report.passesReplayed, report.journalPasses);
    // One frame hash is checked every kPassesPerFrameHash passes; the - 1 leaves room for a last
    // group of passes without a hash.
    EXPECT_GE(report.framesChecked, report.journalPasses / kPassesPerFrameHash - 1);
    EXPECT_TRUE(game.records == recorded) << "the replayed run made the same records";
    EXPECT_EQ(HeadlessLastFrame().indices, lastFrame.indices) << "and ended on the same frame";
    // The recorded absence of dsound.dll comes back in the replay, where the module is not hidden,
    // and gives the same box.
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u) << "without dsound.dll, as recorded";
    EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "Sonara Error");
    EXPECT_EQ(ReadBytes("talus130.sys"), "128$0$1$OTHER$") << "a replay writes no save file";
}

// A cursor moved on a pass whose frame is checked: the replay names that pass.
TEST_F(Journal, AChangedInputIsCaughtAtThePassItShows)
{
    StartRecording(nullptr);
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassUntilScene(Title));
    for (int pass = 0; pass < 200; ++pass) {
        MoveMouse(100 + pass, 300);
        ASSERT_TRUE(Pass());
    }
    StopJournal();
    std::string text = ReadBytes("run.journal");
    // Pass 180's line starts after its newline; if the search finds nothing, npos + 1 wraps to 0,
    // which the ASSERT catches.
    const size_t line = text.find("\n180 ") + 1;
    ASSERT_NE(line, 0u);
    // The line begins with the pass, the tick and the cursor x; rest keeps everything after x
    // untouched.
    std::istringstream fields(text.substr(line, text.find('\n', line) - line));
    std::string pass, tick, x, rest;
    fields >> pass >> tick >> x;
    std::getline(fields, rest);
    // The new x has to differ from the recorded one, or the edit would change nothing.
    ASSERT_NE(x, "600");
    // Only the cursor x of pass 180 changes, to 600, which lies inside the 640-wide display.
    text.replace(line, text.find('\n', line) - line, pass + " " + tick + " 600" + rest);
    WriteBytes("run.journal", text);

    Restart();
    const ReplayReport report = Replay();
    EXPECT_EQ(report.firstDifference, 180);
    EXPECT_EQ(report.difference, "the frame differs from the recorded one");
    EXPECT_EQ(report.framesChecked, 4u);
}

// A game recorded on the SDL2 backend under a virtual X server with xdotool
// (tests/journals/record.sh) gives the same frames here.
TEST_F(Journal, TheRecordedGameReplaysHeadless)
{
    // TALUS_SOURCE_DIR points the test at the journal kept in the source tree rather than the
    // build directory.
    const ReplayReport report = Replay(TALUS_SOURCE_DIR "/tests/journals/free_mode_two_stages.journal");
    EXPECT_EQ(report.firstDifference, -1)
        << report.difference << "; if the game changed on purpose, record it again with tests/journals/record.sh";
    EXPECT_TRUE(report.finished);
    EXPECT_GE(report.framesChecked, 30u);
    EXPECT_FALSE(HeadlessWindowOpen()) << "the recorded Esc ended the game";
    EXPECT_STREQ(game.records.playerName, "XDO");
    EXPECT_EQ(game.records.volumeSetting, 100);
    EXPECT_EQ(game.records.showBrokenBlocks, 0);
    EXPECT_EQ(game.records.allCleared, 1);
    EXPECT_EQ(game.scene, Title) << "back from stage 2 by END GAME";
}

// A run that crashed leaves a journal without its end: the replay gives the
// game to the player after the last pass, its clock and cursor going on from there.
TEST_F(Journal, AJournalWithoutItsEndHandsTheGameOver)
{
    StartRecording(nullptr);
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassUntilScene(Title));
    MoveMouse(200, 100);
    ASSERT_TRUE(PassFor(500));
    StopJournal();
    ASSERT_EQ(ReadBytes("run.journal").find("\nend\n"), std::string::npos);

    Restart();
    // The start tick differs from the recording; the replay supplies the recorded ticks until the
    // journal runs out.
    HeadlessSetTick(5);
    std::string error;
    ASSERT_TRUE(StartJournalReplay("run.journal", &error)) << error;
    ASSERT_EQ(Start(), -1);
    // A journal without an end line still finishes once its last pass has been replayed; up to
    // 2000 passes are allowed for that.
    ASSERT_TRUE(PassUntil([] { return JournalReplayReport().finished; }, 2000));
    EXPECT_EQ(JournalReplayReport().firstDifference, -1) << JournalReplayReport().difference;
    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    EXPECT_EQ(x, 200);
    const uint32_t lastTick = game.frame.lastTick;
    // Two 20 ms passes advance lastTick by only 20, because the first pass after the hand-over
    // runs at the journal's last tick.
    ASSERT_TRUE(Pass(20));
    ASSERT_TRUE(Pass(20));
    EXPECT_EQ(game.frame.lastTick, lastTick + 20) << "one pass handed over at the journal's last tick";
    MoveMouse(300, 50);
    ASSERT_TRUE(Pass());
    GetCursorPosition(&x, &y);
    EXPECT_EQ(x, 300) << "the player's mouse counts again";
    EXPECT_EQ(game.scene, Title);
}

struct FaultCase {
    const char* name;
    void (*fault)();
    const char* box;
};

class JournalAnswers : public Journal, public ::testing::WithParamInterface<FaultCase> {};

// Recorded with a sound fault, replayed without it: the journal's answer makes
// the game show the same box and run on silently.
TEST_P(JournalAnswers, ComeBackInTheReplay)
{
    // The fault is set only for the recording; Restart clears it, so the replay runs on a sound
    // system that works.
    GetParam().fault();
    StartRecording(nullptr);
    ASSERT_EQ(Start(), -1);
    ASSERT_TRUE(PassFor(100));
    StopJournal();
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    Restart();
    const ReplayReport report = Replay();
    EXPECT_EQ(report.firstDifference, -1) << report.difference;
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    // The box text comes from the answer kept in the journal, which is checked for each of the
    // three faults.
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, JournalAnswers,
    ::testing::Values(FaultCase{"NoAudioDevice", [] { HeadlessHideModule("dsound.dll"); },
                                "LoadLibrary Failed (DSOUND.DLL)"},
                      FaultCase{"MissingFunction", [] { HeadlessHideFunction("dsound.dll", "DirectSoundEnumerateA"); },
                                "GetProcAddress Failed (DSOUND.DLL - DirectSoundEnumerate)"},
                      FaultCase{"FailingStep", [] { HeadlessFailSoundStep(SoundStep::Allocate, kSoundOutOfMemory); },
                                "Get SampleLibraryMemory Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JournalFormat, EveryEntryReadsBackAsWritten)
{
    PassRecord record;
    record.pass = 0;
    // The largest 32-bit tick and the last pixel of the 640 x 480 display test the edges of the
    // number fields.
    record.tick = 4294967295u;
    record.x = 639;
    record.y = 479;
    record.surfacesLost = true;
    record.messages = {{HostMessageKind::KeyDown, 65},         {HostMessageKind::LeftButtonDown},
                       {HostMessageKind::LeftButtonUp},        {HostMessageKind::RightButtonDown},
                       {HostMessageKind::ActivateApp, 0},      {HostMessageKind::Close},
                       {HostMessageKind::KeyDown, 0x100 + 79}, {HostMessageKind::Quit, 3}};
    record.dates = {{2001, 3, 5, 14, 7, 30}};
    SoundAnswer missing, function, step, output;
    missing.kind = 'M', missing.module = "dsound.dll";
    function.kind = 'N', function.module = "winmm.dll", function.function = "timeSetEvent";
    step.kind = 'S', step.step = static_cast<int>(SoundStep::Allocate), step.code = kSoundOutOfMemory;
    output.kind = 'O';
    record.sound = {missing, function, step, output};
    // The explicit length of 13 keeps the NUL inside the string; the bytes also include a '%', a
    // space and a newline, which the format has to carry through, and an empty file is written and
    // read back too.
    record.reads = {{"talus130.sys", std::string("64$1$0$$\0 %\n", 13)}, {"empty file", ""}};
    record.writes = {{"talus130.dat", 0x0123456789abcdefull}};
    record.flipFailed = true;
    record.hasFrameHash = true;
    record.frameHash = 0xfedcba9876543210ull;

    const std::string text = FormatJournalHeader("a comment") + FormatPass(record) + "end\n";
    JournalText parsed;
    std::string error;
    ASSERT_TRUE(ParseJournal(text, &parsed, &error)) << error << "\n" << text;
    ASSERT_EQ(parsed.passes.size(), 1u);
    EXPECT_TRUE(parsed.ended);
    // Formatting the parsed pass again and comparing the text checks every field at once; the
    // lines after it check fields directly.
    EXPECT_EQ(FormatPass(parsed.passes[0]), FormatPass(record));
    EXPECT_EQ(parsed.passes[0].reads, record.reads);
    EXPECT_EQ(parsed.passes[0].sound, record.sound);
    EXPECT_EQ(parsed.passes[0].messages.size(), record.messages.size());
    EXPECT_EQ(parsed.passes[0].dates[0].minute, 7);
}

struct Damage {
    const char* name;
    std::string from, to;  // the first `from` in the journal becomes `to`
    const char* error;
};

class DamagedJournal : public Journal, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedJournal, IsRefusedNamingTheLineAndTheGameDoesNotStart)
{
    // A minimal valid journal: the header, a comment, pass 0 with a nine-byte settings read,
    // passes 1 and 2 with entries, and the end line.
    std::string text = "TALUS journal 1 game 1.30\n"
                       "# a comment\n"
                       "0 1000 0 0\n"
                       "read talus130.sys 9 64$1$0$$%00\n"
                       "1 1016 320 240 A1\n"
                       "2 1032 320 240 D U\n"
                       "end\n";
    const Damage& damage = GetParam();
    // Only the first occurrence is replaced, and each case is built so that its `from` appears in
    // the journal.
    const size_t at = text.find(damage.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, damage.from.size(), damage.to);
    WriteBytes("bad.journal", text);
    ReplayReport report;
    std::string error;
    EXPECT_FALSE(ReplayOnHeadless("bad.journal", &report, &error));
    EXPECT_EQ(error, damage.error);
    // A refused journal stops everything before the game starts: no window is opened and no frame
    // is presented.
    EXPECT_FALSE(HeadlessWindowOpen());
    EXPECT_EQ(HeadlessLastFrame().presentCount, 0);
}

// Each case changes one thing; NoPasses removes every pass line, leaving only the header, the
// comment and the end line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJournal,
    ::testing::Values(
        Damage{"FormatVersion", "journal 1", "journal 2", "line 1: journal format 2, this game reads format 1"},
        Damage{"GameVersion", "game 1.30", "game 1.29", "line 1: recorded by TALUS 1.29, this is TALUS 1.30"},
        Damage{"NotAJournal", "TALUS journal", "TALUS diary",
               "line 1: not a TALUS journal (it starts \"TALUS "
               "journal 1 game 1.30\")"},
        Damage{"Truncated", "240 D U\nend\n", "24",
               "line 6: the line is cut short: the journal ends in the middle "
               "of it"},
        Damage{"TickNotANumber", "1 1016", "1 10x6", "line 5: the tick is not a number: '10x6'"},
        Damage{"CursorNotANumber", "320 240 D", "320 2.4e2 D", "line 6: the cursor y is not a number: '2.4e2'"},
        Damage{"KeyNotANumber", "D U", "D Kq", "line 6: unknown or malformed entry 'Kq'"},
        Damage{"ControlCharacter", "D U", std::string("D \0\x1b U", 6), "line 6: unknown or malformed entry '%00%1B'"},
        Damage{"PassOutOfOrder", "2 1032", "3 1032", "line 6: pass 3 where pass 2 should come"},
        Damage{"FirstPassNotZero", "0 1000", "1 1000", "line 3: pass 1 where pass 0 should come"},
        Damage{"CursorOffTheDisplay", "1 1016 320", "1 1016 640",
               "line 5: the cursor 640 240 lies off the 640 x "
               "480 display"},
        Damage{"FileCutShort", "sys 9", "sys 10", "line 4: the file's bytes are cut short: 9 of 10"},
        Damage{"PassAfterTheEnd", "end\n", "end\n3 1048 0 0\n", "line 8: a line after the end"},
        Damage{"NoPasses", "0 1000 0 0\nread talus130.sys 9 64$1$0$$%00\n1 1016 320 240 A1\n2 1032 320 240 D U\nend\n",
               "", "line 2: the journal holds no passes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
