/*
 * Turns the stage text into Stage records and holds the table that ties each character to a block
 * type and a picture colour. ParseStages reads line by line. A "==" heading starts a new stage,
 * which must then get exactly kRows rows of kColumns characters, each looked up in the legend.
 * Blank lines between stages are allowed, but a blank line inside a stage is an error. Each
 * failure writes "line: message" into *error and returns 0, and ReadStageFile adds the path in
 * front.
 */
#include "stage_source.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

const std::vector<CellKind>& Legend()
{
    // Built on first use and kept for the rest of the program, so the pointers that the lookups
    // return stay valid.
    static const std::vector<CellKind> legend = {
        {'.', kEmptyCell, 15, "empty cell"},
        {'o', 0, 3, "olive block"},
        {'y', 1, 11, "yellow block"},
        {'b', 2, 12, "blue block"},
        {'#', 5, 8, "grey wall"},
        {'r', 6, 9, "red block"},
        {'m', 7, 13, "magenta block"},
        {'c', 9, 14, "cyan block"},
        {'k', 10, 0, "black repeller"},
        {'^', 12, 1, "up arrow"},
        {'v', 13, 4, "down arrow"},
        {'<', 14, 2, "left arrow"},
        {'>', 15, 10, "right arrow"},
        {'s', 16, 7, "silver block"},
    };
    return legend;
}

const CellKind* KindOfType(int type)
{
    for (const CellKind& kind : Legend())
        if (kind.type == type)
            return &kind;
    // Null for a type that is not in the table.
    return nullptr;
}

bool IsArrow(int type) { return type >= 12 && type <= 15; }

// Empty cells, grey (type 5) and arrows are not counted. Every other type is counted, including
// silver and the black repeller.
bool IsCounted(int type) { return type != kEmptyCell && type != 5 && !IsArrow(type); }

std::string StageNumber(int number)
{
    char text[16];
    // At least two digits with a leading zero: 7 gives "07" and 123 gives "123".
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

namespace {

const CellKind* KindOfSymbol(char symbol)
{
    for (const CellKind& kind : Legend())
        if (kind.symbol == symbol)
            return &kind;
    return nullptr;
}

// Always returns 0, so callers can return its result directly as the failure value.
int Refuse(std::string* error, int line, const std::string& message)
{
    *error = std::to_string(line) + ": " + message;
    return 0;
}

// "== 07 Stairway": the number must be the stage's place in the file.
int ReadHeading(const std::string& text, int line, int expected, Stage* stage, std::string* error)
{
    // Skips the "==". For "== 07 Stairway", number becomes 7, and the rest of the line after the
    // leading blanks becomes the name.
    std::istringstream fields(text.substr(2));
    int number = 0;
    if (!(fields >> number))
        return Refuse(error, line, "heading needs a stage number: == 07 Name");
    // expected is the stage's 1-based place in the file, so headings must run 01, 02 and so on, in
    // order.
    if (number != expected)
        return Refuse(error, line,
                      "heading says stage " + StageNumber(number) + ", this is stage " + StageNumber(expected));
    std::getline(fields >> std::ws, stage->name);
    // Trailing spaces are trimmed, so a heading with only spaces after its number has no name.
    while (!stage->name.empty() && stage->name.back() == ' ')
        stage->name.pop_back();
    if (stage->name.empty())
        return Refuse(error, line, "stage " + StageNumber(expected) + " has no name");
    // The heading line is kept so that row r can later be reported at line + 1 + r.
    stage->line = line;
    return 1;
}

int ReadRow(const std::string& text, int line, int row, Stage* stage, std::string* error)
{
    // The length is checked before any lookup, so a short row fails on its count.
    if (int(text.size()) != kColumns)
        return Refuse(error, line,
                      "row has " + std::to_string(text.size()) + " cells, expected " + std::to_string(kColumns));
    for (int column = 0; column < kColumns; ++column) {
        const CellKind* kind = KindOfSymbol(text[column]);
        if (kind == nullptr)
            return Refuse(error, line,
                          "unknown cell '" + text.substr(column, 1) + "' in column " + std::to_string(column + 1));
        // Cells are stored row-major: row r, column c goes to r * kColumns + c.
        stage->cells[row * kColumns + column] = kind->type;
    }
    return 1;
}

}  // namespace

int ParseStages(const std::string& text, int count, std::vector<Stage>* stages, std::string* error)
{
    stages->clear();
    std::istringstream in(text);
    std::string line;
    // rows starts at kRows so that nothing counts as unfinished before the first heading.
    int lineNo = 0, rows = kRows;
    auto unfinished = [&]() { return !stages->empty() && rows < kRows; };
    auto current = [&]() { return "stage " + StageNumber(int(stages->size())); };
    auto shortStage = [&](int at) {
        return Refuse(error, at,
                      current() + " has " + std::to_string(rows) + " rows, expected " + std::to_string(kRows));
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Dropping the carriage return makes files with CRLF line endings read the same as LF
        // files.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Lines are headings, blanks or rows. A non-blank line before any heading fits no branch
        // and is skipped as free text.
        if (line.rfind("==", 0) == 0) {
            if (unfinished())
                return shortStage(lineNo);
            // The size equals count only when all count stages are already read, so one more
            // heading fails.
            if (int(stages->size()) == count)
                return Refuse(error, lineNo, "more than " + std::to_string(count) + " stages");
            stages->emplace_back();
            stages->back().cells.fill(kEmptyCell);
            rows = 0;
            if (!ReadHeading(line, lineNo, int(stages->size()), &stages->back(), error))
                return 0;
        } else if (line.empty()) {
            if (unfinished())
                return shortStage(lineNo);
        } else if (!stages->empty()) {
            if (rows == kRows)
                return Refuse(error, lineNo, current() + " has more than " + std::to_string(kRows) + " rows");
            // rows++ passes the current row index and then counts that row.
            if (!ReadRow(line, lineNo, rows++, &stages->back(), error))
                return 0;
        }
    }
    if (unfinished())
        return shortStage(lineNo);
    // Too few stages are reported at the last line. For example, 49 headings give "49 stages,
    // expected 50".
    if (int(stages->size()) != count)
        return Refuse(error, lineNo, std::to_string(stages->size()) + " stages, expected " + std::to_string(count));
    return 1;
}

int ReadStageFile(const std::string& path, std::vector<Stage>* stages, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read";
        return 0;
    }
    // Reads the whole file into one string. Binary mode keeps the '\r' characters for ParseStages
    // to strip.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (ParseStages(text, kStageCount, stages, error))
        return 1;
    *error = path + ":" + *error;
    return 0;
}
