#pragma once

// The rankings of every stage and of the total, with the turning title ring.
void RankingScreen();
