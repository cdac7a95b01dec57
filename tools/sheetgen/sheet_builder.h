#pragma once
// Builds the sprite sheet and the icon from the art sources.
#include <string>

#include "sheet_image.h"
#include "text_source.h"

struct ArtSources {
    Palette palette;
    PictureSet font;      // glyph skeletons
    PictureSet digits;    // large digit shapes
    PictureSet pictures;  // every sprite of the sheet, and the icon
};

ArtSources ReadArtSources(const std::string& folder);

constexpr int Width(const SurfaceRect& r) { return r.right - r.left; }
constexpr int Height(const SurfaceRect& r) { return r.bottom - r.top; }

Image BuildSpriteSheet(const ArtSources& art);
Image BuildIcon(const ArtSources& art);
