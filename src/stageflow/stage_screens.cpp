/*
 * Gives the intro, stage-clear and game-over screens frame bodies that do nothing.
 */
#include "stageflow/stage_screens.h"

void StageIntroScreen() {}
void StageClearScreen() {}
void GameOverScreen() {}
