/*
 * Checks the sound table against the wave files and their synthesis sources. It also checks
 * LoadGameSounds and RestartSound on the headless sound backend. The file tests read straight from
 * the source folder. The fixture tests start Sonara in the game's own format and move the working
 * folder to the source folder, because the game loads wave/ relative to it. TearDown shuts Sonara
 * down and restores the original folder.
 */
#include "sound/game_sounds.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/file_roots.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "sound/sonara.h"
#include "sound/wave.h"

namespace {

// Paths are built from the source root, so these checks do not depend on the working folder.
std::string SourcePath(const char* file) { return std::string(TALUS_SOURCE_DIR) + "/" + file; }

TEST(GameSoundFiles, EachParsesAsPlainPcmAtTheGameFormat)
{
    HeadlessReset();
    for (const GameSound& sound : kGameSounds) {
        SCOPED_TRACE(sound.file);
        WaveInfo info = {};
        // Every file must be 22050 Hz, 8-bit mono, matching SonaraInit(22050, 8, 1, 32) in
        // StartUp. Parsing must print no debug output.
        ASSERT_EQ(WaveFromFile(SourcePath(sound.file).c_str(), &info), 1);
        EXPECT_EQ(info.format.samplesPerSecond, 22050u);
        EXPECT_EQ(info.format.bitsPerSample, 8);
        EXPECT_EQ(info.format.channels, 1);
        EXPECT_GT(info.dataSize, 0u);
        WaveFree(&info);
    }
    EXPECT_TRUE(HeadlessDebugOutput().empty());
}

// The sound sources are mixed for the volume the game plays each one at; a slot
// volume changed on one side only would leave a cue too loud or lost.
TEST(GameSoundFiles, EachSourceIsMixedForItsSlotVolume)
{
    for (const GameSound& sound : kGameSounds) {
        SCOPED_TRACE(sound.file);
        // substr(5) drops "wave/" and the size() - 4 below drops ".wav". For example,
        // "wave/ball.wav" maps to tools/wavesynth/sounds/ball.txt.
        const std::string name = std::string(sound.file).substr(5);  // after "wave/"
        std::ifstream source(SourcePath("tools/wavesynth/sounds/") + name.substr(0, name.size() - 4) + ".txt");
        ASSERT_TRUE(source.good());
        int slot = 0;  // no slot line: played at full volume
        for (std::string line; std::getline(source, line);) {
            std::istringstream words(line);
            std::string word;
            // If several lines start with "slot", the last one wins. A source with none must pair
            // with a table volume of 0.
            if (words >> word && word == "slot")
                words >> slot;
        }
        EXPECT_EQ(slot, sound.volume);
    }
}

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SonaraInit returns 0 while a device exists, so it only succeeds below after this
        // shutdown.
        SonaraShutdown();  // whatever an earlier test in this process left set up
        HeadlessReset();
        HeadlessResetSoundFaults();
        // The game finds wave/ in its working folder, the repository root.
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        savedDirectory = buffer;
        // The working folder is saved first so TearDown can return to it.
        ASSERT_EQ(chdir(TALUS_SOURCE_DIR), 0);
        ASSERT_EQ(SonaraInit(22050, 8, 1, 32), 1);
    }
    void TearDown() override
    {
        SonaraShutdown();
        // Later tests in the same process then start from the folder they began with.
        EXPECT_EQ(chdir(savedDirectory.c_str()), 0);
    }
    std::string savedDirectory;
};

TEST_F(GameSoundsTest, AllTwentyLoadInOrderWithTheirVolumes)
{
    LoadGameSounds();
    for (int id = 0; id < kGameSoundCount; ++id) {
        SCOPED_TRACE(kGameSounds[id].file);
        EXPECT_EQ(SonaraGetVolume(id), kGameSounds[id].volume);
        EXPECT_EQ(SonaraGetFrequency(id), 22050u);
    }
    EXPECT_EQ(SonaraGetVolume(0), -500);
    EXPECT_EQ(SonaraGetVolume(2), -1200);
    EXPECT_EQ(SonaraGetVolume(7), -200);
    // Slot 20 is past the table but inside the 32 slots SonaraInit set up, and it is expected to
    // read 1.
    EXPECT_EQ(SonaraGetVolume(20), 1);  // nothing beyond the table
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

TEST_F(GameSoundsTest, RestartSoundPlaysFromTheStart)
{
    LoadGameSounds();
    RestartSound(SoundStageMusic, 1);
    // 22050 samples at 22050 Hz is one second, so this reads 1000 ms. After the restart it reads
    // 0, and after 2205 more samples, 100 ms.
    HeadlessPullAudio(22050);
    EXPECT_EQ(SonaraGetPositionMs(5), 1000u);
    RestartSound(SoundStageMusic, 1);
    EXPECT_EQ(SonaraGetPositionMs(5), 0u);
    HeadlessPullAudio(2205);
    EXPECT_EQ(SonaraGetPositionMs(5), 100u);
}

TEST_F(GameSoundsTest, MissingFilesLeaveTheGameSilent)
{
    // From / there is no wave/ folder, so every slot stays empty. The length reads 0, the mix is
    // all 128 (silence for unsigned 8-bit samples), and no message box appears.
    ASSERT_EQ(chdir("/"), 0);
    LoadGameSounds();
    RestartSound(SoundBreak);
    EXPECT_EQ(SonaraGetLengthMs(0), 0u);
    EXPECT_EQ(HeadlessPullAudio(64), std::vector<uint8_t>(64, 128));
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

TEST_F(GameSoundsTest, TheSoundsComeFromTheDataFolder)
{
    ASSERT_EQ(chdir("/"), 0);
    // With the working folder at /, the sounds can only be found through the roots set here. They
    // are cleared again before the checks.
    SetFileRoots(FileRoots{TALUS_SOURCE_DIR, ""});
    LoadGameSounds();
    SetFileRoots(FileRoots{});
    for (int id = 0; id < kGameSoundCount; ++id) {
        SCOPED_TRACE(kGameSounds[id].file);
        EXPECT_GT(SonaraGetLengthMs(id), 0u);
    }
}

}  // namespace
