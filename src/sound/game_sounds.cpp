/*
 * Keeps the 20 game sounds in slot order, each with its file, loop flag and volume. It loads them
 * all into Sonara and restarts any one of them from its beginning.
 */
#include "sound/game_sounds.h"

#include "sound/sonara.h"

// Each entry's index is the slot it loads into, so the order must follow SoundId. Volumes are
// hundredths of a decibel, so -1200 plays 12 dB below full.
const GameSound kGameSounds[kGameSoundCount] = {
    {"wave/block.wav", 0, -500}, {"wave/title.wav", 0, 0},     {"wave/ball.wav", 0, -1200},
    {"wave/pad.wav", 0, -1200},  {"wave/gameover.wav", 0, 0},  {"wave/bgm.wav", 1, 0},
    {"wave/clear.wav", 0, 0},    {"wave/block2.wav", 0, -200}, {"wave/big.wav", 0, -500},
    {"wave/small.wav", 0, -500}, {"wave/error.wav", 0, 0},     {"wave/item.wav", 0, 0},
    {"wave/open.wav", 0, 0},     {"wave/close.wav", 0, 0},     {"wave/change.wav", 0, 0},
    {"wave/ending.wav", 1, 0},   {"wave/ranking.wav", 1, 0},   {"wave/nameentry.wav", 1, 0},
    {"wave/mugen.wav", 1, 0},    {"wave/reverse.wav", 0, 0},
};

void LoadGameSounds()
{
    // A missing file leaves its slot empty and the game silent for that sound.
    for (int id = 0; id < kGameSoundCount; ++id) {
        SonaraLoadSample(id, kGameSounds[id].file);
        SonaraSetVolume(id, kGameSounds[id].volume);
    }
}

void RestartSound(SoundId sound, int looped)
{
    // Stopping and rewinding first makes a repeat call start again at 0 ms rather than carry on
    // from where the sound was.
    SonaraStopRewind(sound);
    SonaraPlay(sound, looped);
}
