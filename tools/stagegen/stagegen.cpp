// stagegen STAGES_TXT OUT_BMP: checks the 50 stages and writes the stage picture.
#include <cstdio>
#include <fstream>
#include <string>

#include "data_picture.h"
#include "stage_check.h"

namespace {

// Reports every stage that cannot be cleared, traps a ball or repeats an earlier one.
int CheckStages(const std::string& path, const std::vector<Stage>& stages)
{
    // Counts every report, so the faults of all stages are printed before the run fails, not only
    // the first one.
    int faults = 0;
    auto report = [&](int line, int number, const std::string& what) {
        // what starts with ':', ',' or a space so that it follows the stage number directly, as in
        // "stages.txt:40: stage 2, row 5, column 3: ...".
        std::fprintf(stderr, "%s:%d: stage %d%s\n", path.c_str(), line, number, what.c_str());
        ++faults;
    };
    for (int s = 0; s < int(stages.size()); ++s) {
        const Stage& stage = stages[s];
        if (CountedBlocks(stage) == 0)
            report(stage.line, s + 1, ": nothing to break");
        // Row r of a stage sits on line stage.line + 1 + r, because rows follow the heading with
        // no blank line between them.
        for (const GridCell& cell : UnreachableBlocks(stage))
            report(stage.line + 1 + cell.row, s + 1,
                   ", row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column) + ": "
                       + KindOfType(stage.at(cell.row, cell.column))->name + " can never be broken");
        for (const GridCell& cell : RestingTraps(stage))
            report(stage.line + 1 + cell.row, s + 1,
                   ", row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column)
                       + ": a ball can come to rest here for ever");
        // Compares only cells and ignores names, so identical layouts clash even under different
        // names. For 50 stages this makes 1225 comparisons.
        for (int earlier = 0; earlier < s; ++earlier)
            if (stages[earlier].cells == stage.cells)
                report(stage.line, s + 1, " is the same as stage " + std::to_string(earlier + 1));
    }
    return faults == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: stagegen STAGES_TXT OUT_BMP\n");
        return 2;
    }
    const std::string path = argv[1];
    std::vector<Stage> stages;
    std::string error;
    if (!ReadStageFile(path, &stages, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Any stage fault stops the run before the output file is opened, so an existing output file
    // is left untouched.
    if (!CheckStages(path, stages))
        return 1;
    const std::vector<uint8_t> bytes = EncodeDataPicture(stages);
    std::ofstream out(argv[2], std::ios::binary);
    // Checking the stream after the write covers a failure to open the file as well as a failure
    // to write it.
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "stagegen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
