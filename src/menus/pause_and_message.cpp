#include "menus/panel_handlers.h"

void PausePanel() {}
void MessagePanel() {}
