// SDL audio output: the callback pulls mixed samples from the sound device, which
// takes its own lock. No device means no "dsound.dll", and the game runs silent.
#include <SDL.h>

#include <string>

#include "platform/audio_backend.h"
#include "platform/host.h"
#include "platform/sound_device.h"

namespace {

SDL_AudioDeviceID audioDevice = 0;
SDL_AudioSpec audioSpec = {};

void PullMixedSamples(void*, Uint8* stream, int length)
{
    // Silence while the sound library is shutting down and has no primary buffer.
    SDL_memset(stream, audioSpec.silence, static_cast<size_t>(length));
    MixSoundOutput(stream, static_cast<uint32_t>(length));
}

SDL_AudioDeviceID OpenDevice(int rate, SDL_AudioFormat format, int channels)
{
    SDL_AudioSpec desired = {};
    desired.freq = rate;
    desired.format = format;
    desired.channels = static_cast<Uint8>(channels);
    desired.samples = 512;
    desired.callback = PullMixedSamples;
    return SDL_OpenAudioDevice(nullptr, 0, &desired, &audioSpec, 0);
}

}  // namespace

int OpenBackendAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    // The game's own format, so the usual start needs no second open.
    audioDevice = OpenDevice(22050, AUDIO_U8, 1);
    if (audioDevice == 0) {
        DebugOutput((std::string("No audio device: ") + SDL_GetError() + "\n").c_str());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    return 1;
}

int StartBackendAudio(const PcmFormat& format)
{
    if (audioDevice == 0)
        return 0;
    SDL_AudioFormat sdlFormat = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (audioSpec.freq != static_cast<int>(format.samplesPerSecond) || audioSpec.format != sdlFormat
        || audioSpec.channels != format.channels) {
        SDL_CloseAudioDevice(audioDevice);
        audioDevice = OpenDevice(static_cast<int>(format.samplesPerSecond), sdlFormat, format.channels);
        if (audioDevice == 0)
            return 0;
    }
    SDL_PauseAudioDevice(audioDevice, 0);
    return 1;
}

void CloseBackendAudio()
{
    if (audioDevice == 0)
        return;
    SDL_CloseAudioDevice(audioDevice);
    audioDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int BackendModuleMissing(const char*) { return 0; }

int BackendFunctionMissing(const char*, const char*) { return 0; }

int32_t BackendSoundStepResult(SoundStep) { return 0; }

int BackendTimersOnThreads() { return 1; }
