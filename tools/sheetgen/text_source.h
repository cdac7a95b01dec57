#pragma once
// Pictures written as text: one character per pixel.
//
//   // a comment
//   legend # ink          (character -> palette entry, for the pictures that follow)
//   picture NAME
//   ..##..
//   .#..#.                (rows end at a blank line; all rows are equally long)
#include <map>
#include <string>
#include <vector>

#include "sheet_image.h"

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;
    std::map<char, std::string> legend;

    char at(int x, int y) const { return rows[y][x]; }
};

using PictureSet = std::map<std::string, Picture>;

// Reads every picture of a file; exits with a message on a malformed one.
PictureSet ReadPictures(const std::string& path);
const Picture& FindPicture(const PictureSet& set, const std::string& name);
// Colours a picture through its legend ('.' is transparent unless the legend says otherwise).
Image RenderPicture(const Picture& picture, const Palette& palette);
