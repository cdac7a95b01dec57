#include "text_source.h"

#include <fstream>
#include <sstream>

PictureSet ReadPictures(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    PictureSet set;
    std::map<char, std::string> legend;
    Picture* open = nullptr;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (line.empty()) {
            open = nullptr;
            continue;
        }
        if (line.rfind("//", 0) == 0)
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (!open && keyword == "legend") {
            std::string symbol, name;
            if (!(words >> symbol >> name) || symbol.size() != 1)
                Fail(where + "expected 'legend CHAR NAME'");
            legend[symbol[0]] = name;
        } else if (!open && keyword == "picture") {
            std::string name;
            if (!(words >> name) || set.count(name))
                Fail(where + "picture needs a new name");
            open = &set[name];
            open->name = name;
            open->legend = legend;
        } else if (open) {
            if (open->height > 0 && int(line.size()) != open->width)
                Fail(where + "row of picture " + open->name + " has the wrong length");
            open->width = int(line.size());
            open->rows.push_back(line);
            ++open->height;
        } else {
            Fail(where + "expected 'legend' or 'picture'");
        }
    }
    return set;
}

const Picture& FindPicture(const PictureSet& set, const std::string& name)
{
    auto it = set.find(name);
    if (it == set.end())
        Fail("missing picture '" + name + "'");
    return it->second;
}

Image RenderPicture(const Picture& picture, const Palette& palette)
{
    Image image = MakeImage(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const char c = picture.at(x, y);
            auto it = picture.legend.find(c);
            if (it != picture.legend.end())
                image.at(x, y) = PaletteIndex(palette, it->second);
            else if (c != '.')
                Fail("picture " + picture.name + " uses '" + std::string(1, c) + "' with no legend");
        }
    }
    return image;
}
