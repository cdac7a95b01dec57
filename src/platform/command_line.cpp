/*
 * ParseCommandLine walks argv, looks each word up in the null-terminated option table and takes a
 * value from "--name=value" or from the next argument. It stores each result in line.given under
 * the long name and stops with a Refuse line at the first problem. Help and version are chosen
 * after parsing, with help winning. AnswerCommandLine turns the action into printing and an exit
 * status, where -1 means run the game. PrintUsage lists the same table.
 */
#include "platform/command_line.h"

#include <utility>

// The all-null entry ends the table; every loop stops at a null name.
const CommandLineOption kCommandLineOptions[] = {
    {"--window", nullptr, nullptr, "play in a window twice the picture's size, not full screen"},
    {"--data-dir", nullptr, "DIR", "read the sounds from DIR/wave"},
    {"--save-dir", nullptr, "DIR", "keep the save files talus130.dat and talus130.sys in DIR"},
    {"--record", nullptr, "FILE", "keep a journal of the game in FILE, to replay it exactly"},
    {"--replay", nullptr, "FILE", "play the journal FILE back; the mouse and keys wait, Esc stops it"},
    {"--help", "-h", nullptr, "show this help and exit"},
    {"--version", nullptr, nullptr, "show the version and exit"},
    {nullptr, nullptr, nullptr, nullptr},
};

namespace {

constexpr char kVersion[] = "TALUS 1.30";

const CommandLineOption* FindOption(const std::string& word)
{
    for (const CommandLineOption* option = kCommandLineOptions; option->name != nullptr; ++option) {
        if (word == option->name || (option->shortName != nullptr && word == option->shortName))
            return option;
    }
    return nullptr;
}

CommandLine Refused(std::string error)
{
    CommandLine line;
    line.action = CommandLineAction::Refuse;
    line.error = std::move(error);
    return line;
}

void PrintUsage(std::FILE* to)
{
    std::fputs("Usage: talus [OPTION]...\n"
               "TALUS, a block-breaking game: move the paddle with the mouse, launch balls\n"
               "with the right button and break 50 stages against the clock.\n\n"
               "Options:\n",
               to);
    for (const CommandLineOption* option = kCommandLineOptions; option->name != nullptr; ++option) {
        // Four spaces stand in for a missing short form, keeping the long names aligned.
        std::string form = option->shortName != nullptr ? std::string(option->shortName) + ", " : "    ";
        form += option->name;
        if (option->valueName != nullptr)
            form = form + " " + option->valueName;
        // The form is padded to 20 columns before its help text.
        std::fprintf(to, "  %-20s %s\n", form.c_str(), option->help);
    }
    std::fputs("\nIn the game, F11 or Alt+Enter switches between full screen and a window;\n"
               "Esc quits and saves.\n",
               to);
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // "--" is accepted only as the last word.
        if (word == "--") {
            if (i + 1 < argc)
                return Refused(std::string("unexpected argument '") + argv[i + 1] + "'");
            break;
        }
        if (word.size() < 2 || word[0] != '-')
            return Refused("unexpected argument '" + word + "'");
        // Only words starting with "--" are split at '=': "--save-dir=saves" gives name
        // "--save-dir" and value "saves", while "-h=x" stays whole and is unknown.
        const size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, equals);
        const CommandLineOption* option = FindOption(name);
        if (option == nullptr)
            return Refused("unknown option '" + name + "'");
        std::string value;
        if (option->valueName == nullptr) {
            if (equals != std::string::npos)
                return Refused(std::string("option '") + option->name + "' takes no value");
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next word is taken as the value even if it starts with a dash: "--record
            // --window" records to a file named "--window".
            value = argv[++i];
        }
        // Refuses "--data-dir=" and a value option given as the last word.
        if (option->valueName != nullptr && value.empty())
            return Refused(std::string("option '") + option->name + "' needs a value: " + option->valueName);
        // A short name is stored under its long name; a repeated option overwrites the earlier
        // value.
        line.given[option->name] = value;
    }
    if (HasOption(line, "--help"))
        line.action = CommandLineAction::ShowHelp;
    else if (HasOption(line, "--version"))
        line.action = CommandLineAction::ShowVersion;
    return line;
}

bool HasOption(const CommandLine& line, const char* name) { return line.given.count(name) != 0; }

const char* OptionValue(const CommandLine& line, const char* name)
{
    const auto found = line.given.find(name);
    // The pointer lives as long as the entry in `line`.
    return found == line.given.end() ? nullptr : found->second.c_str();
}

int AnswerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err)
{
    switch (line.action) {
    case CommandLineAction::Run: return -1;
    case CommandLineAction::ShowHelp: PrintUsage(out); return 0;
    case CommandLineAction::ShowVersion: std::fprintf(out, "%s\n", kVersion); return 0;
    case CommandLineAction::Refuse:
        std::fprintf(err, "talus: %s\n\n", line.error.c_str());
        PrintUsage(err);
        // Status 2 after the error and the usage on err.
        return 2;
    }
    return 2;
}
