#pragma once

// The panel that asks before every record and setting goes back to its default.
void ResetDataPanel();
