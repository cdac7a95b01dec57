#include "stageflow/play_screen.h"

void DrawPlayScreen() {}
