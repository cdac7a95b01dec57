#pragma once
// Every panel with its handler and the scenes it is drawn over, in drawing order:
// a panel opened from another stands later, so it is drawn on top.
#include <cstdint>

#include "state/panel_record.h"

struct PanelEntry {
    PanelId id;
    void (*handler)();
    int32_t scenes;  // scene bits in which the handler runs
};

extern const PanelEntry kPanelTable[kPanelCount];

// Runs, in drawing order, the handler of every panel of `scene` that is not closed.
void RunPanels(int32_t scene);
