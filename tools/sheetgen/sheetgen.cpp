// sheetgen ART_FOLDER OUT_FOLDER: writes OUT_FOLDER/bitmap.bmp and OUT_FOLDER/icon.bmp.
#include <cstdio>
#include <string>

#include "sheet_builder.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheetgen ART_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const ArtSources art = ReadArtSources(argv[1]);
    const std::string out = argv[2];
    if (!WriteFile(out + "/bitmap.bmp", EncodeBmp(BuildSpriteSheet(art), art.palette))
        || !WriteFile(out + "/icon.bmp", EncodeBmp(BuildIcon(art), art.palette))) {
        std::fprintf(stderr, "sheetgen: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
