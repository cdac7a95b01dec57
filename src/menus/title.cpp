#include "menus/title.h"

void TitleScreen() {}
