#pragma once
// The words over the play screen around every stage; each runs once per frame
// after the play screen is drawn.

void StageIntroScreen();
void StageClearScreen();
void GameOverScreen();
