// Host services without a window system: everything scripted or recorded.
#include <map>
#include <utility>

#include "platform/backend.h"
#include "platform/display_device.h"
#include "platform/file_roots.h"
#include "platform/headless/headless.h"

namespace {

// Every piece of headless state in one value, so HeadlessReset restores all defaults by assigning
// a fresh instance.
struct HeadlessHost {
    uint32_t tick = 0;
    LocalTime localTime{2026, 12, 12, 12, 0, 0};
    int cursorX = 0;
    int cursorY = 0;
    bool cursorVisible = true;
    bool cursorConfined = false;
    bool failWindow = false;
    bool failDisplay = false;
    bool windowOpen = false;
    bool displayOpen = false;
    HeadlessFrame frame;
    // Points at a caller's vector, not owned here; while set, each dispatched message is appended
    // to it, so the vector must outlive the recording.
    std::vector<HostMessage>* messageLog = nullptr;
    std::vector<MessageBoxRecord> boxes;
    std::vector<std::string> debugOutput;
    // Replaced resources; an empty byte list hides one.
    std::map<std::pair<std::string, ResourceType>, std::vector<uint8_t>> resources;
};

HeadlessHost host;

}  // namespace

void HeadlessReset()
{
    // The message queue and file roots live outside this struct, so they are cleared separately to
    // leave nothing from an earlier test.
    host = HeadlessHost{};
    ClearHostMessages();
    SetFileRoots(FileRoots{});
}

void HeadlessSetTick(uint32_t tick) { host.tick = tick; }
void HeadlessAdvanceTick(uint32_t ms) { host.tick += ms; }
void HeadlessSetLocalTime(const LocalTime& time) { host.localTime = time; }
void HeadlessFailWindow(bool fail) { host.failWindow = fail; }
void HeadlessRecordMessages(std::vector<HostMessage>* log) { host.messageLog = log; }

void HeadlessMoveMouse(int x, int y)
{
    host.cursorX = x;
    host.cursorY = y;
}

void NoteDispatchedMessage(const HostMessage& message)
{
    if (host.messageLog != nullptr)
        host.messageLog->push_back(message);
}
void HeadlessFailDisplay(bool fail) { host.failDisplay = fail; }
bool HeadlessWindowOpen() { return host.windowOpen; }
bool HeadlessCursorVisible() { return host.cursorVisible; }
bool HeadlessCursorConfined() { return host.cursorConfined; }

void HeadlessSetResource(const char* name, ResourceType type, std::vector<uint8_t> bytes)
{
    host.resources[{name, type}] = std::move(bytes);
}

// The empty entry is kept rather than erased, so LookupResource reports the resource missing
// instead of falling back to the embedded copy.
void HeadlessHideResource(const char* name, ResourceType type) { host.resources[{name, type}].clear(); }

const HeadlessFrame& HeadlessLastFrame() { return host.frame; }
const std::vector<MessageBoxRecord>& HeadlessMessageBoxes() { return host.boxes; }
const std::vector<std::string>& HeadlessDebugOutput() { return host.debugOutput; }

uint32_t HeadlessFrameRgb(int x, int y)
{
    // Row-major lookup; x and y must lie inside the frame. On a 640-wide frame, pixel (3, 2) is
    // index 2 * 640 + 3 = 1283, and that index's palette entry is the XRGB colour returned.
    return host.frame.palette[host.frame.indices[static_cast<size_t>(y) * host.frame.width + x]];
}

int OpenBackendWindow(const char*)
{
    if (host.failWindow)
        return 0;
    host.windowOpen = true;
    return 1;
}

void CloseBackendWindow() { host.windowOpen = false; }
void PumpBackendEvents() {}

int OpenBackendDisplay()
{
    // The display needs an open window, so opening it before the window exists, or with
    // HeadlessFailDisplay set, returns 0.
    if (host.failDisplay || !host.windowOpen)
        return 0;
    host.displayOpen = true;
    return 1;
}

int SetBackendDisplayMode(int width, int height)
{
    host.frame.width = width;
    host.frame.height = height;
    return 1;
}

void CloseBackendDisplay() { host.displayOpen = false; }

// Keeps copies of the index buffer and all 256 palette entries, and counts presents so tests can
// tell a new frame from the last one.
void PresentFrame(const Surface& frame, const DisplayPalette& palette)
{
    host.frame.width = frame.width;
    host.frame.height = frame.height;
    host.frame.indices = frame.pixels;
    std::copy(palette.xrgb, palette.xrgb + 256, host.frame.palette);
    ++host.frame.presentCount;
}

uint32_t BackendTickCount() { return host.tick; }
LocalTime BackendLocalTime() { return host.localTime; }

void BackendCursorPosition(int* x, int* y)
{
    *x = host.cursorX;
    *y = host.cursorY;
}

void BackendSetCursorPosition(int x, int y)
{
    host.cursorX = x;
    host.cursorY = y;
}

void ShowHostCursor(int show) { host.cursorVisible = show != 0; }
void ConfineHostCursor(int confine) { host.cursorConfined = confine != 0; }

void ShowMessageBox(const char* text, const char* caption) { host.boxes.push_back(MessageBoxRecord{text, caption}); }

void DebugOutput(const char* text) { host.debugOutput.emplace_back(text); }

int LookupResource(const char* name, ResourceType type, ResourceData* out)
{
    if (name == nullptr || out == nullptr)
        return 0;
    // A replaced entry wins over the embedded resource; an empty replacement means hidden, so the
    // embedded copy is not consulted.
    const auto replaced = host.resources.find({name, type});
    if (replaced == host.resources.end())
        return LookupEmbeddedResource(name, type, out);
    if (replaced->second.empty())
        return 0;
    // The pointer aims into the stored vector and stays valid until that resource is set again or
    // the host is reset.
    out->bytes = replaced->second.data();
    out->size = replaced->second.size();
    return 1;
}
