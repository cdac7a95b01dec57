// Scene work whose screens are not built yet: each does nothing, so the scene
// machine can run every scene already. A screen's own file replaces its line here.
#include "shell/scene_work.h"

void StepPlayfield() {}
void UpdateItemsAndPieces() {}
void DrawPlayScreen() {}
void StageIntroScreen() {}
void StageClearScreen() {}
void GameOverScreen() {}
void EndingScreen() {}
void TitleScreen() {}
void NameEntryScreen() {}
void RankingScreen() {}

void OptionsPanel() {}
void VolumePanel() {}
void PausePanel() {}
void ResetDataPanel() {}
void BrokenBlocksPanel() {}
void StageSelectPanel() {}
void ModeSelectPanel() {}
void MessagePanel(const char*) {}

void LaunchBall() {}
void StartStage(int32_t) {}
