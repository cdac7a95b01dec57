// The game on a page. The browser owns the loop: the game runs one pass of its
// message loop per animation frame. A page cannot end a program, so the game's
// window lives as long as the page: it opens on the player's first click (which
// also lets the page play sound) and is destroyed when the page goes away.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/host.h"
#include "platform/web/web_backend.h"
#include "records/records.h"
#include "shell/host.h"

WebBackend web;

namespace {

// A browser may drop a page without finishing what the page does as it goes,
// so the records also go to storage while the game runs, whenever they change.
constexpr double kSaveIntervalMs = 1000;
double lastSave = 0;

void SaveRecordsToStorage()
{
    SaveRecords();
    StoreSavesIfChanged();
}

EM_BOOL RunAnimationFrame(double time, void*)
{
    int exitCode = 0;
    if (!RunLoopPass(&exitCode))
        return EM_FALSE;
    if (time - lastSave >= kSaveIntervalMs) {
        lastSave = time;
        SaveRecordsToStorage();
    }
    return EM_TRUE;
}

// nullptr hides the prompt.
EM_JS(void, ShowPrompt, (const char* text), {
    const prompt = document.getElementById("prompt");
    prompt.textContent = text ? UTF8ToString(text) : "";
    prompt.hidden = !text;
});

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (event->hidden && web.windowOpen)
        SaveRecordsToStorage();
    return EM_FALSE;
}

// A page kept for the back button comes back as a fresh start: its game was shut down.
EM_JS(void, WatchPageLeaving, (), {
    window.addEventListener(
        "pagehide", function() { _WebPageLeft(); });
    window.addEventListener(
        "pageshow", function(event) {
            if (event.persisted)
                location.reload();
        });
});

}  // namespace

// The page going away is the window being destroyed: the game shuts down as
// it always does, saving its records, and the window's closing stores them.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPageLeft()
{
    if (web.windowOpen)
        DestroyHostWindow();
}

void FilesReady()
{
    web.filesReady = true;
    ShowPrompt("Click to play");
}

void StartPlaying()
{
    web.playing = true;
    ShowPrompt(nullptr);
    if (StartGame() >= 0)
        return;  // the start failed, and its message box says why
    emscripten_request_animation_frame_loop(RunAnimationFrame, nullptr);
}

int main()
{
    ListenToInput();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    WatchPageLeaving();
    PrepareFiles();
    return 0;
}
