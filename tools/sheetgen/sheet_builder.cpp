/*
 * Reads the art folder into ArtSources and composes the sprite sheet from it. BuildSpriteSheet
 * draws three font blocks, then pastes each named picture into its layout rectangle after checking
 * that the sizes match. It fails on any picture that is neither placed nor named as another
 * picture's base, and finally draws two sets of large digits. Errors end the process through Fail.
 */
#include "sheet_builder.h"

#include <set>
#include <vector>

#include "font_art.h"
#include "state/playfield_records.h"

namespace {

// The picture files that hold the sprites, in reading order.
const char* const kPictureFiles[] = {"tiles", "balls", "ui", "blocks", "items", "icon"};

// Item pictures by kind.
const char* const kItemNames[kItemKindCount] = {"bigball", "smallball", "wider",   "narrower",
                                                "widest",  "reverse",   "infinite"};

// A picture name and the sheet rectangle that the picture must fill exactly.
struct Placement {
    std::string name;
    SurfaceRect rect;
};

std::vector<Placement> Placements()
{
    std::vector<Placement> places = {
        {"wall", kWallTile},
        {"ball8", kBall8},
        {"pinkdot", kPinkDot},
        {"bluedot", kBlueDot},
        {"orangedot", kOrangeDot},
        {"blackdot", kBlackDot},
        {"ball16", kBall16},
        {"frame", kPanelFrame},
        {"cursor", kCursor},
        {"darktile", kDarkTile},
        {"spawnerball", kSpawnerBall},
        {"band", kBandTile},
        {"lighttile", kLightTile},
        // One picture for the three paddle pieces, so its ends and middle join up.
        {"paddle", {kPaddleLeft.left, kPaddleLeft.top, kPaddleRight.right, kPaddleRight.bottom}},
        {"volume", kSliderBar},
    };
    // Generated names such as "mini0" and "block3" must match picture names in the art files.
    for (int k = 0; k < kMiniBlockCount; ++k)
        places.push_back({"mini" + std::to_string(k), MiniBlockRect(k)});
    for (int t = 0; t < kBlockTypeCount; ++t)
        places.push_back({"block" + std::to_string(t), BlockRect(t)});
    for (int k = 0; k < kItemKindCount; ++k)
        places.push_back({kItemNames[k], ItemRect(k)});
    return places;
}

}  // namespace

ArtSources ReadArtSources(const std::string& folder)
{
    ArtSources art;
    art.palette = ReadPalette(folder + "/palette.txt");
    // Font and digit shapes go into their own sets, so the placement check below never sees them.
    ReadPictures(folder + "/font.txt", art.font);
    ReadPictures(folder + "/digits.txt", art.digits);
    // All picture files merge into one set, so a name may be defined in any of them.
    for (const char* file : kPictureFiles)
        ReadPictures(folder + "/" + file + ".txt", art.pictures);
    return art;
}

Image BuildSpriteSheet(const ArtSources& art)
{
    // The sheet starts out all key, so areas nothing is drawn into stay transparent.
    Image sheet = MakeImage(kSheetWidth, kSheetHeight);
    DrawFontBlock(sheet, 0, art.font, PlainFontColours(PaletteIndex(art.palette, "white"), kInk));
    DrawFontBlock(sheet, 1, art.font, RampFontColours(PaletteIndex(art.palette, "cyan0")));
    DrawFontBlock(sheet, 2, art.font, RampFontColours(PaletteIndex(art.palette, "pink0")));
    // The icon is written as its own file by BuildIcon, so it counts as placed without going on
    // the sheet.
    std::set<std::string> placed = {"icon"};
    for (const Placement& place : Placements()) {
        const Picture& picture = FindPicture(art.pictures, place.name);
        // A size mismatch ends the run through Fail with both sizes in the message.
        if (picture.width != Width(place.rect) || picture.height != Height(place.rect))
            Fail("picture " + place.name + " is " + std::to_string(picture.width) + " x "
                 + std::to_string(picture.height) + ", its place on the sheet " + std::to_string(Width(place.rect))
                 + " x " + std::to_string(Height(place.rect)));
        Paste(sheet, RenderPicture(art.pictures, picture, art.palette), place.rect.left, place.rect.top);
        placed.insert(place.name);
    }
    // A picture with no place is a misspelt name, or a base that only layers build on.
    for (const auto& [name, picture] : art.pictures) {
        bool isBase = false;
        // Scans every picture for each name: a name counts as a base if any picture's base field
        // equals it.
        for (const auto& [other, layer] : art.pictures)
            isBase = isBase || layer.base == name;
        if (!placed.count(name) && !isBase)
            Fail("picture " + name + " has no place on the sheet");
    }
    DrawLargeDigits(sheet, 0, art.digits, PaletteIndex(art.palette, "orange0"));
    DrawLargeDigits(sheet, 1, art.digits, PaletteIndex(art.palette, "sky0"));
    return sheet;
}

Image BuildIcon(const ArtSources& art)
{
    return RenderPicture(art.pictures, FindPicture(art.pictures, "icon"), art.palette);
}
