#pragma once
// The headless backend: a scripted clock, cursor and queue, the last presented
// frame, recorded boxes and debugger output, and fault switches for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/resources.h"

struct HeadlessFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    uint32_t palette[256] = {};
    int presentCount = 0;
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
};

// Back to a fresh machine: tick 0, no faults, nothing recorded, queue empty.
void HeadlessReset();

void HeadlessSetTick(uint32_t tick);
void HeadlessAdvanceTick(uint32_t ms);
void HeadlessSetLocalTime(const LocalTime& time);

// The player's mouse: where the cursor is when the game next reads it.
void HeadlessMoveMouse(int x, int y);
// Every message the window procedure gets from now on; nullptr stops recording.
void HeadlessRecordMessages(std::vector<HostMessage>* log);

void HeadlessFailWindow(bool fail);
void HeadlessFailDisplay(bool fail);
bool HeadlessWindowOpen();
bool HeadlessCursorVisible();
bool HeadlessCursorConfined();

// Replaces (or adds) a resource for the tests; HideResource makes one missing.
void HeadlessSetResource(const char* name, ResourceType type, std::vector<uint8_t> bytes);
void HeadlessHideResource(const char* name, ResourceType type);

const HeadlessFrame& HeadlessLastFrame();
uint32_t HeadlessFrameRgb(int x, int y);  // 0xRRGGBB of the last frame
int HeadlessWritePng(const char* path);   // for a person to look at
const std::vector<MessageBoxRecord>& HeadlessMessageBoxes();
const std::vector<std::string>& HeadlessDebugOutput();
