#include "playfield/playfield.h"

void StartStage() {}
