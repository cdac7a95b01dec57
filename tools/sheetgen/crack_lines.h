#pragma once
// Crack patterns read from text: named sets of polylines.
#include <map>
#include <string>
#include <vector>

struct Point {
    int x, y;
};
using Polyline = std::vector<Point>;
using CrackSet = std::map<std::string, std::vector<Polyline>>;

CrackSet ReadCracks(const std::string& path);
// Every pixel on the crack's lines, each once, in drawing order.
std::vector<Point> CrackPixels(const std::vector<Polyline>& crack);
