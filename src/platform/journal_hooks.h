#pragma once
// The platform layer's side of the journal: the host, the display, the sound
// device and the save files tell it what happened and, in a replay, ask it.
#include <cstdint>
#include <deque>

#include "platform/audio_backend.h"
#include "platform/host.h"

struct DisplayPalette;
struct Surface;

// What a pass of the loop sees: one tick for the whole pass and the cursor at its start.
struct PassInput {
    uint32_t tick = 0;
    int x = 0, y = 0;
    uint32_t tickOffset = 0;  // added to the backend's tick once a replay hands over
};

int JournalReplaying();
// At the start of a pass, once the window system's events are queued: records
// the input, or replaces it with the journal's.
void JournalPassBegins(PassInput* input, std::deque<HostMessage>* queue);
void JournalPassEnds(int loopRunning);

LocalTime JournalLocalTime(const LocalTime& live);
void JournalNoteSurfacesLost();
void JournalNoteFrame(const Surface& frame, const DisplayPalette& palette);
void JournalNoteFlipFailed();

// The sound device's questions to the backend; a module that opens the audio
// output asks for that too.
int ModuleAvailable(const char* module, bool opensAudio);
int FunctionAvailable(const char* module, const char* function);
int32_t SoundStepResult(SoundStep step);
int AudioOutputStarts(const PcmFormat& format);
