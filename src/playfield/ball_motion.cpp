#include "playfield/playfield.h"

void StepPlayfield() {}
void LaunchBall() {}
