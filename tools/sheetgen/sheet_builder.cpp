#include "sheet_builder.h"

#include "font_art.h"

ArtSources ReadArtSources(const std::string& folder)
{
    ArtSources art;
    art.palette = ReadPalette(folder + "/palette.txt");
    art.font = ReadPictures(folder + "/font.txt");
    art.digits = ReadPictures(folder + "/digits.txt");
    art.sprites = ReadPictures(folder + "/sprites.txt");
    art.cracks = ReadCracks(folder + "/cracks.txt");
    return art;
}

uint8_t Ramp(const ArtSources& art, const std::string& name) { return PaletteIndex(art.palette, name + "0"); }

void Overlay(Image& image, const SurfaceRect& cell, const Picture& picture, uint8_t rampBase, const Palette& palette)
{
    const int x0 = cell.left + (Width(cell) - picture.width) / 2;
    const int y0 = cell.top + (Height(cell) - picture.height) / 2;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const char c = picture.at(x, y);
            uint8_t& pixel = image.at(x0 + x, y0 + y);
            if (c == '.')
                continue;
            if (c >= '0' && c <= '7')
                pixel = uint8_t(rampBase + (c - '0'));
            else if (c == 'x')
                pixel = kKey;
            else if (picture.legend.count(c))
                pixel = PaletteIndex(palette, picture.legend.at(c));
            else
                Fail("picture " + picture.name + " uses '" + std::string(1, c) + "' with no legend");
        }
    }
}

void PasteInto(Image& image, const SurfaceRect& cell, const Image& picture)
{
    Paste(image, picture, cell.left, cell.top);
}

Image BuildSpriteSheet(const ArtSources& art)
{
    Image sheet = MakeImage(kSheetWidth, kSheetHeight);
    DrawFontBlock(sheet, 0, art.font, PlainFontColours(PaletteIndex(art.palette, "white"), kInk));
    DrawFontBlock(sheet, 1, art.font, RampFontColours(Ramp(art, "cyan")));
    DrawFontBlock(sheet, 2, art.font, RampFontColours(Ramp(art, "pink")));
    DrawSmallSprites(sheet, art);
    DrawBlocks(sheet, art);
    DrawItems(sheet, art);
    DrawLargeDigits(sheet, 0, art.digits, Ramp(art, "orange"));
    DrawLargeDigits(sheet, 1, art.digits, Ramp(art, "sky"));
    return sheet;
}

Image BuildIcon(const ArtSources& art) { return RenderPicture(FindPicture(art.sprites, "icon"), art.palette); }
