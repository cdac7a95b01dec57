#pragma once
// How large the game's window is: the picture at a whole scale, so every display
// pixel stays a square of screen pixels.

// The largest whole scale at which a picture of pictureWidth x pictureHeight fits
// into roomWidth x roomHeight, at most `largest`; 1 when not even that fits.
int WindowScale(int roomWidth, int roomHeight, int pictureWidth, int pictureHeight, int largest);
