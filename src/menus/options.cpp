#include "menus/panel_handlers.h"

void OptionsPanel() {}
void VolumePanel() {}
void BrokenBlocksPanel() {}
