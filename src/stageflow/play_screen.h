#pragma once

// The playfield, the side panel and everything in play, drawn from game state.
void DrawPlayScreen();
