#pragma once
// A shortcut through a stage for tests that must get past many of them. It puts
// balls into play right against the counted blocks still standing, each moving
// into its block, and the game's own steps and hit rules do the rest: a hard
// block takes its two hits, an item block drops its item, a red or cyan block
// releases its balls, and the stage ends the way it always does. A ball is put
// only where a ball could come from: in a cell beside the block that is open to
// balls (empty, broken, the open row above the paddle, or an arrow that does not
// push it back), and against a silver block only from above; never beyond the
// walls or the ceiling.

// Puts one ball against each reachable counted block, as room allows; returns
// how many it put.
int PutBallsAgainstBlocks();
