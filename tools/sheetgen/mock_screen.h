#pragma once
// A made-up play screen built from the sheet's sprites, to judge them together.
#include "review_canvas.h"

Canvas MockScreen(const Image& sheet, const Palette& palette, int scale);
