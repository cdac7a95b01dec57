#pragma once
// The handlers of the menus' panels; each runs once per frame while its panel is
// not closed (see the panel table).

void OptionsPanel();
void VolumePanel();
void BrokenBlocksPanel();
void PausePanel();
// Shows game.menus.messageText.
void MessagePanel();
void ModeSelectPanel();
void StageSelectPanel();
