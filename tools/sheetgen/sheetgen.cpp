// sheetgen ART_FOLDER OUT_FOLDER: writes OUT_FOLDER/bitmap.bmp, OUT_FOLDER/icon.bmp
// and the icon theme's sizes as OUT_FOLDER/icons/SIZE.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "icon_sizes.h"
#include "sheet_builder.h"

int main(int argc, char** argv)
{
    // A wrong argument count returns 2, apart from 1 for a failed write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheetgen ART_FOLDER OUT_FOLDER\n");
        return 2;
    }
    // Bad art input ends the run inside ReadArtSources, before any file is written.
    const ArtSources art = ReadArtSources(argv[1]);
    const std::string out = argv[2];
    const Image icon = BuildIcon(art);
    // && short-circuits, so once a write fails the remaining files are skipped.
    bool written = WriteFile(out + "/bitmap.bmp", EncodeBmp(BuildSpriteSheet(art), art.palette))
                   && WriteFile(out + "/icon.bmp", EncodeBmp(icon, art.palette));
    std::error_code ignored;
    // The error is ignored here; a directory that cannot be made shows up as failed PNG writes.
    std::filesystem::create_directories(out + "/icons", ignored);
    for (const int size : kIconSizes)
        written = written
                  && WriteFile(out + "/icons/" + std::to_string(size) + ".png",
                               EncodePng(ScaleIcon(icon, art.palette, size)));
    if (!written) {
        std::fprintf(stderr, "sheetgen: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
