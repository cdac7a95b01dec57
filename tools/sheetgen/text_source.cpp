/*
 * Parses a text file of pictures into a PictureSet and turns a picture into a palette-indexed
 * Image. ReadPictures reads line by line and keeps two things: the legend built so far, and the
 * picture that is taking rows (open), which a blank line closes. Each picture gets a copy of the
 * legend as it stands at its heading, so later legend or ramp lines affect only later pictures.
 * RenderPicture renders a base picture first, by recursion, and then paints the characters found
 * in the legend over it. Malformed input goes to Fail with a "path:line: " prefix.
 */
#include "text_source.h"

#include <fstream>
#include <sstream>

void ReadPictures(const std::string& path, PictureSet& set)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    std::map<char, std::string> legend;
    // Points into set while rows are read. std::map keeps element addresses stable when other
    // pictures are inserted.
    Picture* open = nullptr;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (line.empty()) {
            // A blank line ends the open picture. A heading followed directly by a blank line has
            // no rows, so it is refused.
            if (open && open->height == 0)
                Fail(where + "picture " + open->name + " has no rows");
            open = nullptr;
            continue;
        }
        // Comment lines are skipped even inside a picture, so they neither end it nor become a
        // row.
        if (line.rfind("//", 0) == 0)
            continue;
        std::istringstream words(line);
        std::string keyword, name, extra;
        words >> keyword;
        if (open) {
            // The first row sets the width and each later row must match it. For example, a
            // 5-character row after a 6-character row fails.
            if (open->height > 0 && int(line.size()) != open->width)
                Fail(where + "row of picture " + open->name + " has the wrong length");
            open->width = int(line.size());
            open->rows.push_back(line);
            ++open->height;
        } else if (keyword == "legend") {
            std::string symbol;
            if (!(words >> symbol >> name) || symbol.size() != 1 || words >> extra)
                Fail(where + "expected 'legend CHAR NAME'");
            legend[symbol[0]] = name;
        } else if (keyword == "ramp") {
            std::string symbols;
            // The eight characters are optional. If the word is missing, the extraction fails,
            // symbols stays empty and the length test is skipped.
            if (!(words >> name) || (words >> symbols && symbols.size() != 8) || words >> extra)
                Fail(where + "expected 'ramp NAME' or 'ramp NAME EIGHTCHARS'");
            if (symbols.empty())
                symbols = "01234567";
            // For example, "ramp red abcdefgh" makes 'c' stand for red2.
            for (int shade = 0; shade < 8; ++shade)
                legend[symbols[shade]] = name + std::to_string(shade);
        } else if (keyword == "picture") {
            std::string on, base;
            // A name already in the set is refused. An optional third word must be exactly "on"
            // followed by a base name.
            if (!(words >> name) || set.count(name) || (words >> on && (on != "on" || !(words >> base)))
                || words >> extra)
                Fail(where + "expected 'picture NEWNAME' or 'picture NEWNAME on BASE'");
            // The base must already be in the set, which also rules out a picture painted on
            // itself or a cycle of bases.
            if (!base.empty() && !set.count(base))
                Fail(where + "picture " + name + " is painted on '" + base + "', which does not come before it");
            open = &set[name];
            open->name = name;
            open->base = base;
            // The legend is copied here, so lines after this heading leave this picture unchanged.
            open->legend = legend;
        } else {
            Fail(where + "expected 'legend', 'ramp' or 'picture'");
        }
    }
    // Catches a picture still open at the end of the file that has no rows.
    if (open && open->height == 0)
        Fail(path + ": picture " + open->name + " has no rows");
}

const Picture& FindPicture(const PictureSet& set, const std::string& name)
{
    auto it = set.find(name);
    if (it == set.end())
        Fail("missing picture '" + name + "'");
    return it->second;
}

Image RenderPicture(const PictureSet& set, const Picture& picture, const Palette& palette)
{
    Image image = MakeImage(picture.width, picture.height);
    if (!picture.base.empty()) {
        // For a layered picture, the fresh image is replaced by the fully rendered base, so cells
        // that paint nothing show the base. A base with its own base recurses the same way.
        image = RenderPicture(set, FindPicture(set, picture.base), palette);
        if (image.width != picture.width || image.height != picture.height)
            Fail("picture " + picture.name + " differs in size from its base " + picture.base);
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const char c = picture.at(x, y);
            auto it = picture.legend.find(c);
            // A character with a legend entry paints that palette entry. A '.' with no entry
            // leaves the pixel unchanged, and any other character without an entry is an error.
            if (it != picture.legend.end())
                image.at(x, y) = PaletteIndex(palette, it->second);
            else if (c != '.')
                Fail("picture " + picture.name + " uses '" + std::string(1, c) + "' with no legend");
        }
    }
    return image;
}
