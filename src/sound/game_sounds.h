#pragma once
// The game's 20 sounds, addressed by SoundId = slot index.

constexpr int kGameSoundCount = 20;

struct GameSound {
    const char* file;
    int looped;                      // the game plays it looped
    int volume;                      // hundredths of a decibel, set after loading
};

extern const GameSound kGameSounds[kGameSoundCount];

// Loads every sound into its slot in order, each followed by its volume.
void LoadGameSounds();
// Stops and rewinds the sound, then plays it from the start.
void RestartSound(int soundId, int looped);
