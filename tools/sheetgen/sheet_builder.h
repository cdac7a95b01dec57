#pragma once
// Builds the sprite sheet and the icon from the art sources.
#include <string>

#include "crack_lines.h"
#include "sheet_image.h"
#include "text_source.h"

struct ArtSources {
    Palette palette;
    PictureSet font;     // glyph skeletons
    PictureSet digits;   // large digit shapes
    PictureSet sprites;  // pixel art: tiles, emblems, item symbols, icon
    CrackSet cracks;
};

ArtSources ReadArtSources(const std::string& folder);
// First entry of an 8-shade ramp, e.g. Ramp(art, "gold") is the index of "gold0".
uint8_t Ramp(const ArtSources& art, const std::string& name);
// Draws a picture centred in a cell of the sheet: digits 0..7 are shades of the given
// ramp, 'x' punches a transparent hole, '.' keeps what is there, other characters go
// through the picture's legend.
void Overlay(Image& image, const SurfaceRect& cell, const Picture& picture, uint8_t rampBase, const Palette& palette);
// Copies a picture into a cell at its top-left corner.
void PasteInto(Image& image, const SurfaceRect& cell, const Image& picture);

constexpr int Width(const SurfaceRect& r) { return r.right - r.left; }
constexpr int Height(const SurfaceRect& r) { return r.bottom - r.top; }

void DrawSmallSprites(Image& sheet, const ArtSources& art);  // y 144 .. 175
void DrawBlocks(Image& sheet, const ArtSources& art);        // y 176 .. 191
void DrawItems(Image& sheet, const ArtSources& art);         // y 192 .. 207

Image BuildSpriteSheet(const ArtSources& art);
Image BuildIcon(const ArtSources& art);
