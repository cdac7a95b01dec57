// The host services on a page: the window is the canvas, the clock is the
// page's, message boxes are shown over the canvas and debugger output goes to
// the browser's console. Input arrives as the page's events (web_input.cpp).
#include <emscripten.h>

#include <cmath>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/local_time.h"
#include "platform/resources.h"
#include "platform/web/web_backend.h"

namespace {

EM_JS(void, SetPageTitle, (const char* caption), { document.title = UTF8ToString(caption); });

EM_JS(void, SetCanvasCursor, (int show), { Module.canvas.style.cursor = show ? "default" : "none"; });

// The game goes on meanwhile: a page cannot wait for a button.
EM_JS(void, ShowPageMessage, (const char* text, const char* caption), {
    const box = document.getElementById("message");
    document.getElementById("message-caption").textContent = UTF8ToString(caption);
    document.getElementById("message-text").textContent = UTF8ToString(text);
    box.hidden = false;
    console.error(UTF8ToString(caption) + ": " + UTF8ToString(text));
});

EM_JS(void, WriteToConsole, (const char* text), { console.log(UTF8ToString(text)); });

}  // namespace

int OpenBackendWindow(const char* caption)
{
    SetPageTitle(caption);
    web.cursorX = web.width / 2;
    web.cursorY = web.height / 2;
    web.windowOpen = true;
    return 1;
}

void CloseBackendWindow()
{
    web.windowOpen = false;
    ReleasePointer();
    // The game saved its records as it shut down.
    StoreSavesIfChanged();
}

// The page's events post their messages as they come.
void PumpBackendEvents() {}

void NoteDispatchedMessage(const HostMessage&) {}

uint32_t BackendTickCount() { return static_cast<uint32_t>(static_cast<uint64_t>(std::floor(emscripten_get_now()))); }

LocalTime BackendLocalTime() { return SystemLocalTime(); }

void BackendCursorPosition(int* x, int* y)
{
    *x = static_cast<int>(web.cursorX);
    *y = static_cast<int>(web.cursorY);
}

void BackendSetCursorPosition(int x, int y) { PlaceCursor(x, y); }

void ShowHostCursor(int show) { SetCanvasCursor(show); }

void ShowMessageBox(const char* text, const char* caption) { ShowPageMessage(text, caption); }

void DebugOutput(const char* text) { WriteToConsole(text); }

int LookupResource(const char* name, ResourceType type, ResourceData* out)
{
    return LookupEmbeddedResource(name, type, out);
}
