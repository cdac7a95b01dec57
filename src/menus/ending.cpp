#include "menus/ending.h"

void EndingScreen() {}
