#pragma once
// Hearing the game in a test: the sound files linked into the scratch folder
// before start-up, and whether a slot is playing.
#include <filesystem>

#include "platform/headless/headless_sound.h"
#include "sound/sonara.h"

// The game loads wave/ from its working folder at start-up.
inline void LinkGameSounds()
{
    std::filesystem::create_directory_symlink(std::filesystem::path(TALUS_SOURCE_DIR) / "wave", "wave");
}

// Mixes 20 ms of output: a playing slot moves on.
inline bool SoundPlaying(int slot)
{
    const uint32_t before = SonaraGetPositionMs(slot);
    HeadlessPullAudio(441);
    return SonaraGetPositionMs(slot) != before;
}
