#pragma once

// The ending after the last stage: the result, the credits, the way to the ranking.
void EndingScreen();
