#pragma once
// The game's 20 sounds, addressed by SoundId = slot index.

enum SoundId : int {
    SoundBreak = 0,   // a block breaks
    SoundTitle = 1,   // the title music, once
    SoundLaunch = 2,  // a ball is launched or released
    SoundBounce = 3,  // a ball bounces off the paddle or an unbreakable block
    SoundGameOver = 4,
    SoundStageMusic = 5,  // looped
    SoundClear = 6,
    SoundCrack = 7,           // a block cracks
    SoundGrow = 8,            // the balls grow
    SoundShrink = 9,          // the balls shrink
    SoundError = 10,          // a refused choice; the volume test
    SoundItem = 11,           // a paddle item takes effect
    SoundOpen = 12,           // a panel opens, a button is clicked
    SoundClose = 13,          // a panel closes
    SoundChange = 14,         // a choice that leaves the screen; reverse gravity ends
    SoundEnding = 15,         // looped
    SoundRanking = 16,        // looped
    SoundNameEntry = 17,      // looped
    SoundInfiniteMusic = 18,  // looped while launches are free
    SoundReverse = 19,        // reverse gravity starts
};
constexpr int kGameSoundCount = 20;

struct GameSound {
    const char* file;
    int looped;  // the game plays it looped
    int volume;  // hundredths of a decibel, set after loading
};

extern const GameSound kGameSounds[kGameSoundCount];

// Loads every sound into its slot in order, each followed by its volume.
void LoadGameSounds();
// Stops and rewinds the sound, then plays it from the start, once or looped.
void RestartSound(SoundId sound, int looped = 0);
