#include "menus/panel_handlers.h"

void ModeSelectPanel() {}
void StageSelectPanel() {}
