#pragma once
// The icon at the sizes a desktop's icon theme asks for, from the one 32 x 32
// picture the window icon is made of.
#include "png_encoder.h"
#include "sheet_image.h"

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// Each pixel of the result covers its share of the picture's area and takes the
// average colour of what it covers: whole scales copy pixels, the others blend
// the edges. The key colour is transparent.
RgbaImage ScaleIcon(const Image& icon, const Palette& palette, int size);
