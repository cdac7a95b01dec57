#pragma once
// The work each scene hands to the subsystems that draw and play it.
#include <cstdint>

void StepPlayfield();
void UpdateItemsAndPieces();
void DrawPlayScreen();
void StageIntroScreen();
void StageClearScreen();
void GameOverScreen();
void EndingScreen();
void TitleScreen();
void NameEntryScreen();
void RankingScreen();

void OptionsPanel();
void VolumePanel();
void PausePanel();
void ResetDataPanel();
void BrokenBlocksPanel();
void StageSelectPanel();
void ModeSelectPanel();
void MessagePanel(const char* text);

void LaunchBall();
void StartStage(int32_t stage);
