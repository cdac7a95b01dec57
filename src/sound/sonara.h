#pragma once
// Sonara: the game's sound library. Sample slots addressed by index, a master
// volume, and one streaming player. Operations return 1 on success, 0 on failure;
// every call is harmless when set-up failed.
#include <cstdint>

int SonaraInit(uint32_t samplesPerSecond, uint32_t bitsPerSample, uint32_t channels, uint32_t slotCount);
void SonaraShutdown();
int SonaraGetVersion();  // 352

int SonaraLoadSample(uint32_t slot, const char* name);
void SonaraReleaseSample(uint32_t slot);
void SonaraReleaseAllSamples();
int SonaraPlay(uint32_t slot, int loop);
int SonaraStop(uint32_t slot);
int SonaraStopRewind(uint32_t slot);

int SonaraSetVolume(uint32_t slot, int32_t volume);  // hundredths of a dB, -10000..0
int32_t SonaraGetVolume(uint32_t slot);
int SonaraSetPan(uint32_t slot, int32_t pan);  // -10000..10000
int32_t SonaraGetPan(uint32_t slot);
int SonaraSetFrequency(uint32_t slot, uint32_t frequency);
uint32_t SonaraGetFrequency(uint32_t slot);
uint32_t SonaraGetPositionMs(uint32_t slot);
int SonaraSetPositionMs(uint32_t slot, uint32_t ms);
uint32_t SonaraGetLengthMs(uint32_t slot);

int SonaraSetMasterVolume(int32_t volume);
int32_t SonaraGetMasterVolume();
int SonaraSetGlobalFocus(int focus);

int SonaraOpenStream(const char* fileName, uint32_t bufferMs);
int SonaraPlayStream(int loop);
int SonaraPauseStream();
int SonaraStopStream();
int SonaraCloseStream();
