/*
 * Checks set-up, shut-down and the sample-slot calls against the headless platform, whose fault
 * hooks make a chosen module, function or set-up step fail. Each failing step must give exactly
 * one message box with its own text and leave no module loaded and no output open, so that a later
 * set-up succeeds. Further tests read slot settings, millisecond positions, looping and master
 * volume from the pulled output, and reach into the shared state to check the device table and the
 * counted function tables.
 */
#include "sound/sonara.h"

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/sound_modules.h"
#include "sound/sonara_state.h"
#include "sound/wave_fixture.h"

namespace {

class SonaraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SonaraShutdown();  // whatever an earlier test in this process left set up
        HeadlessReset();
        HeadlessResetSoundFaults();
    }
    void TearDown() override
    {
        SonaraShutdown();
        HeadlessResetSoundFaults();
    }

    // Sets up at the game's format and loads one sample file into a slot.
    std::string LoadWave(uint32_t slot, const Bytes& wave, const char* name = "sonara_sample.wav")
    {
        std::string path = WriteTempFile(name, wave);
        // EXPECT rather than ASSERT: a failed load is reported while the test carries on.
        EXPECT_EQ(SonaraLoadSample(slot, path.c_str()), 1);
        return path;
    }
};

void ExpectShutDown()
{
    // When nothing is set up, the master volume reads 1 and each call below reports failure.
    EXPECT_EQ(SonaraGetMasterVolume(), 1);
    EXPECT_EQ(SonaraSetMasterVolume(0), 0);
    EXPECT_EQ(SonaraPlay(0, 0), 0);
    EXPECT_EQ(SonaraStopRewind(0), 0);
    EXPECT_EQ(SonaraSetVolume(0, 0), 0);
    EXPECT_EQ(SonaraSetGlobalFocus(1), 0);
    EXPECT_EQ(SonaraOpenStream("any.wav", 100), 0);
    // Every module that set-up loaded must be back to no references, and the output device must be
    // closed.
    for (const char* module : {"winmm.dll", "ole32.dll", "dsound.dll"})
        EXPECT_EQ(ModuleReferenceCount(module), 0) << module;
    EXPECT_EQ(HeadlessAudioOpen(), 0);
}

TEST_F(SonaraTest, EachFailingSetUpStepShowsItsOneBoxAndLeavesNothingBehind)
{
    struct Case {
        const char* what;
        void (*fault)();
        const char* message;
    } cases[] = {
        {"winmm missing", [] { HeadlessHideModule("winmm.dll"); }, "GetFunction Failed (WINMM.DLL)"},
        {"winmm function missing", [] { HeadlessHideFunction("winmm.dll", "joyGetPosEx"); },
         "GetFunction Failed (WINMM.DLL)"},
        {"ole32 missing", [] { HeadlessHideModule("ole32.dll"); }, "GetFunction Failed (OLE32.DLL)"},
        {"ole32 function missing", [] { HeadlessHideFunction("ole32.dll", "CoCreateInstance"); },
         "GetFunction Failed (OLE32.DLL)"},
        {"no audio device", [] { HeadlessHideModule("dsound.dll"); }, "LoadLibrary Failed (DSOUND.DLL)"},
        {"no enumeration", [] { HeadlessHideFunction("dsound.dll", "DirectSoundEnumerateA"); },
         "GetProcAddress Failed (DSOUND.DLL - DirectSoundEnumerate)"},
        {"enumeration refused", [] { HeadlessFailSoundStep(SoundStep::Enumerate, kSoundInvalidArg); },
         "Enumerate Driver Failed"},
        {"enumeration always failing", [] { HeadlessFailSoundStep(SoundStep::Enumerate, kSoundFail); },
         "Enumerate Driver Failed"},
        {"COM", [] { HeadlessFailSoundStep(SoundStep::CoInitialize, kSoundFail); }, "CoInitialize Failed"},
        {"instance", [] { HeadlessFailSoundStep(SoundStep::CreateInstance, kSoundFail); },
         "Get IDirectSound Interface Failed"},
        {"initialise", [] { HeadlessFailSoundStep(SoundStep::Initialize, kSoundFail); },
         "IDirectSound Initialize Failed"},
        {"cooperative level", [] { HeadlessFailSoundStep(SoundStep::CooperativeLevel, kSoundFail); },
         "Set CooperativeLevel Failed"},
        {"primary buffer", [] { HeadlessFailSoundStep(SoundStep::CreatePrimaryBuffer, kSoundOutOfMemory); },
         "Create PrimaryBuffer Failed"},
        {"primary format", [] { HeadlessFailSoundStep(SoundStep::SetPrimaryFormat, kSoundFail); },
         "Create PrimaryBuffer Failed"},
        {"slot memory", [] { HeadlessFailSoundStep(SoundStep::Allocate, kSoundOutOfMemory); },
         "Get SampleLibraryMemory Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting for each case clears the message boxes and module state left by the previous
        // case.
        HeadlessReset();
        HeadlessResetSoundFaults();
        c.fault();
        EXPECT_EQ(SonaraInit(22050, 8, 1, 32), 0);
        // A failed set-up gives exactly one box.
        ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
        EXPECT_EQ(HeadlessMessageBoxes()[0].text, c.message);
        EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "Sonara Error");
        // The failed set-up must look like a full shut-down.
        ExpectShutDown();
        HeadlessResetSoundFaults();
        EXPECT_EQ(SonaraInit(22050, 8, 1, 32), 1);  // nothing was left half set up
        SonaraShutdown();
        // The successful retry adds no second box.
        EXPECT_EQ(HeadlessMessageBoxes().size(), 1u);
    }
}

TEST_F(SonaraTest, EnumerationIsRepeatedWhileItFailsOtherwise)
{
    // Three plain failures of enumeration are retried until it succeeds, with no box shown; the
    // refused and always-failing cases above still end set-up.
    HeadlessFailSoundStep(SoundStep::Enumerate, kSoundFail, 3);
    EXPECT_EQ(SonaraInit(22050, 8, 1, 32), 1);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

TEST_F(SonaraTest, SetUpOpensTheOutputAtTheGameFormatOnce)
{
    EXPECT_EQ(SonaraInit(22050, 8, 1, 32), 1);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    // 22050 Hz, 8-bit mono gives a block align of 1 × 8 / 8 = 1 and 22050 × 1 = 22050 bytes a
    // second.
    PcmFormat format = HeadlessAudioFormat();
    EXPECT_EQ(format.samplesPerSecond, 22050u);
    EXPECT_EQ(format.bitsPerSample, 8);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.blockAlign, 1);
    EXPECT_EQ(format.averageBytesPerSecond, 22050u);
    // A second set-up while one is live returns 0 and shows no box.
    EXPECT_EQ(SonaraInit(22050, 8, 1, 32), 0);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    EXPECT_EQ(SonaraGetVersion(), 352);
    SonaraShutdown();
    ExpectShutDown();
    SonaraShutdown();  // a second shut-down finds nothing to undo
}

TEST_F(SonaraTest, CallsOnInvalidOrEmptySlotsDoNothing)
{
    ASSERT_EQ(SonaraInit(22050, 8, 1, 32), 1);
    std::string path = WriteTempFile("sonara_slot.wav", PcmWave(1, 22050, 8, Ramp(200)));
    // With 32 slots the indices run 0..31, so 32 is out of range.
    EXPECT_EQ(SonaraLoadSample(32, path.c_str()), 0);
    // A name that is neither a resource nor a file fails and leaves slot 3 empty.
    EXPECT_EQ(SonaraLoadSample(3, "wave/none.wav"), 0);
    // Empty slot 3 and invalid slot 32 give the same fallbacks: 1 for volume, INT32_MIN for pan,
    // and 0 for the rest.
    for (uint32_t slot : {3u, 32u}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SonaraPlay(slot, 0), 0);
        EXPECT_EQ(SonaraStop(slot), 0);
        EXPECT_EQ(SonaraStopRewind(slot), 0);
        EXPECT_EQ(SonaraSetVolume(slot, -100), 0);
        EXPECT_EQ(SonaraGetVolume(slot), 1);
        EXPECT_EQ(SonaraSetPan(slot, 100), 0);
        EXPECT_EQ(SonaraGetPan(slot), INT32_MIN);
        EXPECT_EQ(SonaraSetFrequency(slot, 8000), 0);
        EXPECT_EQ(SonaraGetFrequency(slot), 0u);
        EXPECT_EQ(SonaraGetPositionMs(slot), 0u);
        EXPECT_EQ(SonaraSetPositionMs(slot, 1), 0);
        EXPECT_EQ(SonaraGetLengthMs(slot), 0u);
    }
    EXPECT_EQ(SonaraLoadSample(3, path.c_str()), 1);
    EXPECT_EQ(SonaraLoadSample(3, path.c_str()), 0);  // release before reloading
    // A file load keeps its own copy of the name.
    EXPECT_STREQ(sonara.slots[3].fileName, path.c_str());
    SonaraReleaseSample(3);
    // Release empties the slot, and the reload below succeeds.
    EXPECT_EQ(SonaraPlay(3, 0), 0);
    EXPECT_EQ(SonaraLoadSample(3, path.c_str()), 1);
}

TEST_F(SonaraTest, SlotSettingsReadBack)
{
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    LoadWave(1, PcmWave(2, 44100, 16, Bytes(4000)));
    // A fresh buffer starts at volume 0.
    EXPECT_EQ(SonaraGetVolume(1), 0);
    EXPECT_EQ(SonaraSetVolume(1, -1200), 1);
    EXPECT_EQ(SonaraGetVolume(1), -1200);
    EXPECT_EQ(SonaraSetPan(1, -2500), 1);
    EXPECT_EQ(SonaraGetPan(1), -2500);
    // The frequency reads back as the file's own rate.
    EXPECT_EQ(SonaraGetFrequency(1), 44100u);
    EXPECT_EQ(SonaraSetFrequency(1, 11025), 1);
    EXPECT_EQ(SonaraGetFrequency(1), 11025u);
    EXPECT_EQ(SonaraSetVolume(1, 5), 1);  // refused by the buffer, still reported as done
    EXPECT_EQ(SonaraGetVolume(1), -1200);
}

TEST_F(SonaraTest, PositionsAndLengthsInMilliseconds)
{
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    struct Case {
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
        uint32_t bytes;
        uint32_t lengthMs;
        uint32_t setMs;
        uint32_t readMs;  // after the byte position was truncated
    } cases[] = {
        {1, 22050, 8, 22050, 1000, 500, 500},
        {2, 44100, 16, 176400, 1000, 250, 250},
        {1, 11025, 8, 11025, 1000, 100, 99},
        {1, 22050, 8, 1000, 45, 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // LoadSample refuses an occupied slot, so each case releases slot 0 first; on the first
        // pass this finds an empty slot and does nothing.
        SonaraReleaseSample(0);
        LoadWave(0, PcmWave(c.channels, c.rate, c.bits, Bytes(c.bytes)));
        // Row two: 16-bit stereo at 44100 Hz is 176.4 bytes per ms, so 176400 bytes last 1000 ms.
        // Row four: 1000 bytes / 22.05 is 45.35, read as 45. Setting 10 ms gives 220.5, cut to
        // byte 220, which reads back as 220 / 22.05 = 9.98, so 9.
        EXPECT_EQ(SonaraGetLengthMs(0), c.lengthMs);
        EXPECT_EQ(SonaraGetPositionMs(0), 0u);
        EXPECT_EQ(SonaraSetPositionMs(0, c.setMs), 1);
        EXPECT_EQ(SonaraGetPositionMs(0), c.readMs);
        // One millisecond past the length is refused.
        EXPECT_EQ(SonaraSetPositionMs(0, c.lengthMs + 1), 0);
    }
}

TEST_F(SonaraTest, StopRewindRestartsWhilePlayingAgainContinues)
{
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    LoadWave(2, PcmWave(1, 22050, 8, Ramp(220, 10)));
    ASSERT_EQ(SonaraPlay(2, 0), 1);
    Bytes first = HeadlessPullAudio(100);
    // Each expected run picks up where the previous pull ended, at 100 and then 110 bytes into the
    // sample.
    EXPECT_EQ(first, Ramp(100, 10));
    EXPECT_EQ(SonaraPlay(2, 0), 1);  // already playing: goes on
    EXPECT_EQ(HeadlessPullAudio(10), Ramp(10, 110));
    EXPECT_EQ(SonaraStop(2), 1);
    // While stopped, the output is 8-bit silence (128).
    EXPECT_EQ(HeadlessPullAudio(4), Bytes(4, 128));
    EXPECT_EQ(SonaraPlay(2, 0), 1);  // resumes where it stopped
    EXPECT_EQ(HeadlessPullAudio(10), Ramp(10, 120));
    // StopRewind resets the position to 0, so the next play starts the sample from its beginning.
    EXPECT_EQ(SonaraStopRewind(2), 1);
    EXPECT_EQ(SonaraPlay(2, 0), 1);
    EXPECT_EQ(HeadlessPullAudio(10), Ramp(10, 10));
}

TEST_F(SonaraTest, LoopedSoundsWrapAndOthersEndInSilence)
{
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    LoadWave(0, PcmWave(1, 22050, 8, Ramp(50, 10)), "sonara_once.wav");
    LoadWave(1, PcmWave(1, 22050, 8, Ramp(50, 10)), "sonara_loop.wav");
    SonaraPlay(0, 0);
    Bytes once = HeadlessPullAudio(120);
    EXPECT_EQ(Bytes(once.begin(), once.begin() + 50), Ramp(50, 10));
    // A sound that does not loop is followed by silence, and its position reads 0 once it has
    // ended.
    EXPECT_EQ(Bytes(once.begin() + 50, once.end()), Bytes(70, 128));
    EXPECT_EQ(SonaraGetPositionMs(0), 0u);

    SonaraPlay(1, 1);
    Bytes looped = HeadlessPullAudio(120);
    for (size_t i = 0; i < looped.size(); ++i)
        ASSERT_EQ(looped[i], 10 + i % 50) << i;
}

TEST_F(SonaraTest, MasterVolumeScalesEverySound)
{
    // Before set-up the master volume reads 1; after set-up it reads 0.
    EXPECT_EQ(SonaraGetMasterVolume(), 1);
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    EXPECT_EQ(SonaraGetMasterVolume(), 0);
    LoadWave(0, PcmWave(1, 22050, 8, Bytes(100, 228)));
    SonaraPlay(0, 1);
    EXPECT_EQ(HeadlessPullAudio(1)[0], 228);
    // -602 hundredths of a dB is about half amplitude: 228 lies 100 above the 128 centre, and half
    // of that, 50, gives 178.
    EXPECT_EQ(SonaraSetMasterVolume(-602), 1);  // about half
    EXPECT_EQ(SonaraGetMasterVolume(), -602);
    EXPECT_EQ(HeadlessPullAudio(1)[0], 178);
    EXPECT_EQ(SonaraSetMasterVolume(-10000), 1);
    // -10000 silences all output, leaving 128.
    EXPECT_EQ(HeadlessPullAudio(1)[0], 128);
}

TEST_F(SonaraTest, SamplesComeFromResourcesFirst)
{
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    HeadlessSetResource("JINGLE", ResourceType::Wave, PcmWave(1, 22050, 8, Ramp(30, 40)));
    EXPECT_EQ(SonaraLoadSample(0, "JINGLE"), 1);
    // A resource load stores no file name.
    EXPECT_EQ(sonara.slots[0].fileName, nullptr);
    SonaraPlay(0, 0);
    EXPECT_EQ(HeadlessPullAudio(30), Ramp(30, 40));
}

TEST_F(SonaraTest, GlobalFocusEmptiesTheSlotsAndMarksNewBuffers)
{
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    std::string path = LoadWave(0, PcmWave(1, 22050, 8, Ramp(30)));
    // Setting focus empties the slots, so slot 0 no longer plays.
    EXPECT_EQ(SonaraSetGlobalFocus(1), 1);
    EXPECT_EQ(SonaraPlay(0, 0), 0);
    // SampleBufferFlags changes while focus is set and returns to its plain value after shut-down
    // clears the focus.
    EXPECT_EQ(SampleBufferFlags(), 0x180E8u);
    EXPECT_EQ(SonaraLoadSample(0, path.c_str()), 1);
    SonaraShutdown();
    EXPECT_EQ(SampleBufferFlags(), 0x100E8u);
}

TEST_F(SonaraTest, TheDeviceTableKeepsTenDevicesAndCutsLongDescriptions)
{
    // The table outlives shut-down (each set-up adds to it), so start from empty.
    sonara.deviceCount = 0;
    std::memset(sonara.devices, 0, sizeof sonara.devices);
    ASSERT_EQ(SonaraInit(22050, 8, 1, 4), 1);
    // The headless platform enumerates two devices, the primary driver first.
    EXPECT_EQ(sonara.deviceCount, 2u);
    EXPECT_STREQ(sonara.devices[0].description, "Primary Sound Driver");
    EXPECT_EQ(sonara.devices[0].guid.bytes[0], 0);  // the primary driver has no guid
    EXPECT_NE(sonara.devices[1].guid.bytes[0], 0);
    std::string longName(300, 'd');
    SoundGuid guid = {{9}};
    int accepted = 0;
    // Twelve more adds with two entries already present: only eight fit into the ten places, and
    // each accepted add returns 1.
    for (int i = 0; i < 12; ++i)
        accepted += AddSoundDevice(&guid, longName.c_str(), "", nullptr);
    EXPECT_EQ(accepted, 8);
    EXPECT_EQ(sonara.deviceCount, 10u);
    // The 300-character description is cut to 255, which leaves room for the terminator in 256
    // bytes.
    EXPECT_EQ(std::string(sonara.devices[9].description), longName.substr(0, 255));
    EXPECT_EQ(sonara.devices[9].guid.bytes[0], 9);
}

TEST_F(SonaraTest, FunctionTablesAreCountedAndFreedOnce)
{
    for (FunctionTable* table : {&winmmTable, &ole32Table}) {
        SCOPED_TRACE(table->moduleName);
        // LoadFunctionTable returns the count after the call, and the module itself is held once
        // however high the count goes.
        EXPECT_EQ(LoadFunctionTable(table), 1);
        EXPECT_EQ(LoadFunctionTable(table), 2);
        EXPECT_EQ(ModuleReferenceCount(table->moduleName), 1);
        EXPECT_EQ(ReleaseFunctionTable(table), 1);
        // The count reaching 0 frees the module; releasing again stays at 0.
        EXPECT_EQ(ReleaseFunctionTable(table), 0);
        EXPECT_EQ(ModuleReferenceCount(table->moduleName), 0);
        EXPECT_EQ(ReleaseFunctionTable(table), 0);
        // A table freed down to zero can be loaded again from scratch.
        EXPECT_EQ(LoadFunctionTable(table), 1);
        EXPECT_EQ(ReleaseFunctionTable(table), 0);
        EXPECT_EQ(ReleaseFunctionTable(table), 0);
        EXPECT_EQ(ModuleReferenceCount(table->moduleName), 0);
    }
    // One missing function fails the whole table and leaves the module unloaded.
    HeadlessHideFunction("winmm.dll", "timeKillEvent");
    EXPECT_EQ(LoadFunctionTable(&winmmTable), 0);
    EXPECT_EQ(ModuleReferenceCount("winmm.dll"), 0);
}

}  // namespace
