// Sound on a page: Web Audio pulls the software mixer's output through a script
// processor on the page's own thread, so the mixer needs no thread of its own.
// The audio context runs at the game's rate where the browser allows it, else
// at its own, and the mixed samples are then resampled linearly. Timer events
// (the stream refill) fire between slices of at most 10 ms of mixed sound.
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/sound_device.h"
#include "platform/sound_timer.h"

namespace {

constexpr int kSlicesPerSecond = 100;

struct Output {
    PcmFormat format{};
    std::vector<uint8_t> slice;  // one slice of mixed bytes in the primary format
    size_t sliceFrames = 0;
    size_t nextFrame = 0;  // in slice
    float previous[2] = {};
    float current[2] = {};
    double phase = 0;  // between previous and current, 0..1
    std::vector<float> samples;
};

Output output;

// The browser allows sound once the player has clicked; the game opens the
// device during the first click.
EM_JS(int, OpenAudioContext, (int rate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    try {
        Module.audioContext = new Context({sampleRate : rate});
    } catch (error) {
        try {
            Module.audioContext = new Context();
        } catch (error) {
            return 0;
        }
    }
    return 1;
});

EM_JS(void, StartAudioNode, (int channels), {
    const context = Module.audioContext;
    if (Module.audioNode)
        Module.audioNode.disconnect();
    const node = context.createScriptProcessor(context.sampleRate > 24000 ? 2048 : 1024, 0, channels);
    node.onaudioprocess = function(event)
    {
        const out = event.outputBuffer;
        const first = _WebMixAudio(out.length, out.sampleRate) >> 2;
        for (let c = 0; c < channels; ++c) {
            const data = out.getChannelData(c);
            for (let i = 0; i < data.length; ++i)
                data[i] = HEAPF32[first + i * channels + c];
        }
    };
    node.connect(context.destination);
    Module.audioNode = node;
    if (context.state == "suspended")
        context.resume();
});

EM_JS(void, CloseAudioContext, (), {
    if (Module.audioNode)
        Module.audioNode.disconnect();
    Module.audioContext.close();
    Module.audioNode = null;
    Module.audioContext = null;
});

float SampleAt(const uint8_t* bytes, int bits)
{
    if (bits == 8)
        return (bytes[0] - 128) / 128.0f;
    int16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value / 32768.0f;
}

void NextSourceFrame()
{
    const int channels = output.format.channels;
    const int bits = output.format.bitsPerSample;
    if (output.nextFrame == output.sliceFrames) {
        FireTimerEvents();
        std::memset(output.slice.data(), bits == 8 ? 128 : 0, output.slice.size());
        MixSoundOutput(output.slice.data(), static_cast<uint32_t>(output.slice.size()));
        output.nextFrame = 0;
    }
    const uint8_t* frame = output.slice.data() + output.nextFrame * output.format.blockAlign;
    for (int c = 0; c < channels; ++c) {
        output.previous[c] = output.current[c];
        output.current[c] = SampleAt(frame + c * bits / 8, bits);
    }
    ++output.nextFrame;
}

}  // namespace

// Fills `frames` frames at `rate` as interleaved floats and returns them.
extern "C" EMSCRIPTEN_KEEPALIVE float* WebMixAudio(int frames, double rate)
{
    const int channels = output.format.channels;
    const double step = output.format.samplesPerSecond / rate;
    output.samples.resize(static_cast<size_t>(frames) * channels);
    float* out = output.samples.data();
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            *out++ = static_cast<float>(output.previous[c] + (output.current[c] - output.previous[c]) * output.phase);
        output.phase += step;
        while (output.phase >= 1) {
            output.phase -= 1;
            NextSourceFrame();
        }
    }
    return output.samples.data();
}

int OpenBackendAudio() { return OpenAudioContext(22050); }

int StartBackendAudio(const PcmFormat& format)
{
    output = Output{};
    output.format = format;
    output.sliceFrames = format.samplesPerSecond / kSlicesPerSecond;
    if (output.sliceFrames == 0)
        output.sliceFrames = 1;
    output.nextFrame = output.sliceFrames;
    output.slice.resize(output.sliceFrames * format.blockAlign);
    StartAudioNode(format.channels);
    return 1;
}

void CloseBackendAudio() { CloseAudioContext(); }

int BackendModuleMissing(const char*) { return 0; }

int BackendFunctionMissing(const char*, const char*) { return 0; }

int32_t BackendSoundStepResult(SoundStep) { return 0; }

// Timer events fire from the audio pull above.
int BackendTimersOnThreads() { return 0; }
