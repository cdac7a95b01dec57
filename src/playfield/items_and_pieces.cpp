#include "playfield/playfield.h"

void UpdateItemsAndPieces() {}
