#pragma once
// The program's options, in the usual form: --name, --name VALUE or --name=VALUE,
// and -- before anything that is not an option. Every option is one row of
// kCommandLineOptions; what was given is looked up by the option's name.
#include <cstdio>
#include <map>
#include <string>

struct CommandLineOption {
    const char* name;       // "--window"; nullptr ends the table
    const char* shortName;  // "-h", or nullptr
    const char* valueName;  // "DIR" for an option that takes a value, nullptr for a switch
    const char* help;
};

extern const CommandLineOption kCommandLineOptions[];

enum class CommandLineAction { Run, ShowHelp, ShowVersion, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::map<std::string, std::string> given;  // option name to its value ("" for a switch)
    std::string error;                         // why the line was refused
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
bool HasOption(const CommandLine& line, const char* name);
// The value given to an option, or nullptr when it was not given.
const char* OptionValue(const CommandLine& line, const char* name);

// Prints the help, the version, or the error with the usage: -1 when the game
// should run, else the exit code (0, or 2 for a line that was refused).
int AnswerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);
