// Any bytes as a whole WAV file, played: loaded into a slot and mixed looped and
// once at several frequencies, volumes and pans, and opened as a stream whose
// refill runs between pulls of the output.
#include <vector>

#include "fuzz_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "sound/sonara.h"

namespace {

constexpr uint32_t kPull = 256;  // output bytes between timer events

struct Setting {
    uint32_t frequency;  // 0: the sample's own rate
    int32_t volume;
    int32_t pan;
    int loop;
};

constexpr Setting kSettings[] = {
    {0, 0, 0, 1}, {8000, -600, -10000, 0}, {44100, 0, 2000, 1}, {200000, -10000, 10000, 0}, {100, -1, 0, 1},
};

void PlaySample(uint32_t slot)
{
    for (const Setting& s : kSettings) {
        SonaraStopRewind(slot);
        SonaraSetFrequency(slot, s.frequency);
        SonaraSetVolume(slot, s.volume);
        SonaraSetPan(slot, s.pan);
        Require(SonaraPlay(slot, s.loop) == 1);
        HeadlessPullAudio(kPull);
        SonaraSetPositionMs(slot, SonaraGetLengthMs(slot) / 2);
        HeadlessPullAudio(kPull);
        SonaraGetPositionMs(slot);
    }
}

void PlayStream(const char* file)
{
    // The longer buffer asks for more bytes than some formats can hold.
    for (uint32_t bufferMs : {50u, 2000u}) {
        if (!SonaraOpenStream(file, bufferMs))
            continue;
        for (int loop : {0, 1}) {
            Require(SonaraPlayStream(loop) == 1);
            for (int pull = 0; pull < 8; ++pull) {
                HeadlessFireTimers();
                HeadlessPullAudio(kPull);
            }
            Require(SonaraPauseStream() == 1);
        }
        Require(SonaraStopStream() == 1 && SonaraCloseStream() == 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;  // an empty resource counts as missing
    HeadlessReset();
    HeadlessResetSoundFaults();
    // The game's output for even sizes, 16-bit stereo for odd ones, so that
    // both sample widths and the pan are mixed.
    bool gameOutput = size % 2 == 0;
    Require(SonaraInit(gameOutput ? 22050 : 44100, gameOutput ? 8 : 16, gameOutput ? 1 : 2, 2) == 1);
    HeadlessSetResource("FUZZ", ResourceType::Wave, std::vector<uint8_t>(data, data + size));
    if (SonaraLoadSample(0, "FUZZ"))
        PlaySample(0);
    PlayStream(AsMemoryFile(data, size));
    SonaraShutdown();
    return 0;
}
