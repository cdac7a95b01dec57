#pragma once
// The order of work that every panel handler follows, run over a description of
// the panel: its title, its item rows, what else it draws and what blocks it.
#include <cstdint>
#include <span>

#include "state/geometry.h"
#include "state/panel_record.h"

// One item row. With an action it lights under the cursor and acts on every frame
// the left button is held over it; without one it is a label in white. An action
// without a text (the volume slider) draws nothing of its own.
struct PanelItem {
    int row;
    const char* text;
    void (*action)(PanelId panel, CursorPoint mouse) = nullptr;
    bool consumesClick = false;  // the action takes the press: one press, one action
};

constexpr uint32_t PanelBit(PanelId id) { return 1u << id; }

struct PanelPage {
    PanelId id;
    const char* title;
    std::span<const PanelItem> items;  // tested and drawn in this order
    uint32_t blockers = 0;             // PanelBits of the panels that make this one deaf while not closed
    bool pausesPlay = false;           // silences the play music while open, puts the cursor back once closed
    void (*drawUnder)(const Panel& panel) = nullptr;  // before the title and the items
    void (*drawOver)(const Panel& panel) = nullptr;   // after them, before the cursor
};

// One frame of the panel's handler: frame, close or grow, mouse, items, contents, cursor.
void RunPanelPage(const PanelPage& page);

// "CANCEL", "CLOSE", "OK": the panel shrinks away, nothing else happens.
void CloseItem(PanelId panel, CursorPoint mouse);
