#pragma once
// Reading single pixel colours of the program's bitmap resources ("DATA",
// "BITMAP"). Users open, read and close within one call.
#include <cstdint>

#include "gfx/dib.h"

struct ResourcePicture {
    DibImage image;
    bool readable = false;
};

// Equals no colour of any picture: colours are 0xRRGGBB.
constexpr uint32_t kNoPictureColor = 0xFFFFFFFFu;

ResourcePicture OpenResourcePicture(const char* name);
// 0xRRGGBB exactly as the colour table holds it; (0, 0) is the top-left corner.
uint32_t PicturePixel(const ResourcePicture& picture, int x, int y);
void CloseResourcePicture(ResourcePicture& picture);
