#include "records/ranking_screen.h"

void RankingScreen() {}
