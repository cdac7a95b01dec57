/*
 * Reads named crack patterns from text and turns them into pixels for the block art. ReadCracks
 * maps each name to its polylines, and CrackPixels turns one name's polylines into distinct pixels
 * for DrawCrack.
 */
#include "crack_lines.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sheet_image.h"

CrackSet ReadCracks(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    CrackSet set;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Each remaining line appends a fresh polyline to its name, so repeated names collect
        // lines; a | word starts another polyline.
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        std::istringstream words(line);
        std::string keyword, name, word;
        if (!(words >> keyword >> name) || keyword != "crack")
            Fail(path + ":" + std::to_string(lineNo) + ": expected 'crack NAME points'");
        std::vector<Polyline>& crack = set[name];
        crack.emplace_back();
        while (words >> word) {
            if (word == "|") {
                crack.emplace_back();
                continue;
            }
            const size_t comma = word.find(',');
            if (comma == std::string::npos)
                Fail(path + ":" + std::to_string(lineNo) + ": bad point '" + word + "'");
            // atoi reads "3,4" as (3, 4) and reads a non-numeric part as 0; only a missing comma
            // fails.
            crack.back().push_back({std::atoi(word.c_str()), std::atoi(word.c_str() + comma + 1)});
        }
    }
    return set;
}

std::vector<Point> CrackPixels(const std::vector<Polyline>& crack)
{
    std::vector<Point> pixels;
    auto add = [&](Point p) {
        for (const Point& q : pixels)
            if (q.x == p.x && q.y == p.y)
                return;
        pixels.push_back(p);
    };
    for (const Polyline& line : crack) {
        // Polylines with fewer than two points add nothing.
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            // Bresenham between consecutive points.
            Point a = line[i];
            const Point b = line[i + 1];
            const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
            const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
            // For (0,0) to (3,1): dx = 3, dy = -1 and err = 2, giving (0,0), (1,0), (2,1), (3,1).
            int err = dx + dy;
            for (;;) {
                add(a);
                if (a.x == b.x && a.y == b.y)
                    break;
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    a.x += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    a.y += sy;
                }
            }
        }
    }
    return pixels;
}
