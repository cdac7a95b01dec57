#pragma once
// Pictures written as text: one character per pixel.
//
//   // a comment
//   ramp blue             (0..7 stand for blue0..blue7 in the pictures that follow)
//   ramp red abcdefgh     (a..h stand for red0..red7)
//   legend K ink          (one character -> one palette entry)
//   picture NAME
//   ..KK..
//   .K00K.                (rows end at a blank line; all rows are equally long)
//
//   picture NAME on BASE  (starts as a copy of BASE, which must come earlier, and
//                          paints over it; 'legend x key' punches a hole)
//
// '.' draws nothing: transparent in a picture of its own, BASE showing in a layer.
#include <map>
#include <string>
#include <vector>

#include "sheet_image.h"

struct Picture {
    std::string name;
    std::string base;  // empty, or the picture this one is painted over
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;
    std::map<char, std::string> legend;

    char at(int x, int y) const { return rows[y][x]; }
};

using PictureSet = std::map<std::string, Picture>;

// Reads every picture of a file into the set; exits with a message on a malformed one.
void ReadPictures(const std::string& path, PictureSet& set);
const Picture& FindPicture(const PictureSet& set, const std::string& name);
// Colours a picture through its legend, over its base if it has one.
Image RenderPicture(const PictureSet& set, const Picture& picture, const Palette& palette);
