/*
 * Checks ParseCommandLine against a table of argument lists, each giving the expected action, the
 * options that should be found and the refusal text. It then checks what AnswerCommandLine writes
 * to each stream and which exit code it returns for help, for the version, for a refused line and
 * for a line that runs.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of kCases; a nullptr error means line.error must be the empty string.
struct LineCase {
    std::vector<const char*> words;  // after the program's name
    CommandLineAction action;
    const char* window;  // "yes" when --window is given
    const char* dataDir;
    const char* saveDir;
    const char* error;  // what the refusal says, or nullptr
};

// The rows pin down these rules. A repeated option keeps its last value. An option that takes a
// value takes the next word even when that word starts with "--". "=" splits at its first
// occurrence, so "/a=b" is kept whole. Help outranks version, and a refusal outranks both. A bare
// "--" ends the options, so anything after it is an unexpected argument. Names must match exactly:
// no prefixes and no unknown short forms. "=" on a switch is refused, and "--save-dir=" counts as
// a missing value.
const LineCase kCases[] = {
    {{}, CommandLineAction::Run, nullptr, nullptr, nullptr, nullptr},
    {{"--window"}, CommandLineAction::Run, "yes", nullptr, nullptr, nullptr},
    {{"--data-dir", "/opt/talus", "--save-dir", "saves"},
     CommandLineAction::Run,
     nullptr,
     "/opt/talus",
     "saves",
     nullptr},
    {{"--data-dir=/a=b", "--save-dir=s"}, CommandLineAction::Run, nullptr, "/a=b", "s", nullptr},
    {{"--save-dir", "one", "--save-dir", "two"}, CommandLineAction::Run, nullptr, nullptr, "two", nullptr},
    {{"--save-dir", "--window"}, CommandLineAction::Run, nullptr, nullptr, "--window", nullptr},
    {{"--window", "--"}, CommandLineAction::Run, "yes", nullptr, nullptr, nullptr},
    {{"--help"}, CommandLineAction::ShowHelp, nullptr, nullptr, nullptr, nullptr},
    {{"-h", "--window"}, CommandLineAction::ShowHelp, "yes", nullptr, nullptr, nullptr},
    {{"--version", "--help"}, CommandLineAction::ShowHelp, nullptr, nullptr, nullptr, nullptr},
    {{"--version"}, CommandLineAction::ShowVersion, nullptr, nullptr, nullptr, nullptr},
    {{"--fullscreen"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unknown option '--fullscreen'"},
    {{"--help", "--bogus"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unknown option '--bogus'"},
    {{"-w"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unknown option '-w'"},
    {{"--win"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unknown option '--win'"},
    {{"--bogus=1"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unknown option '--bogus'"},
    {{"stage5"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unexpected argument 'stage5'"},
    {{"-"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unexpected argument '-'"},
    {{"--", "--window"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "unexpected argument '--window'"},
    {{"--window=yes"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "option '--window' takes no value"},
    {{"--data-dir"}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "option '--data-dir' needs a value: DIR"},
    {{"--save-dir="}, CommandLineAction::Refuse, nullptr, nullptr, nullptr, "option '--save-dir' needs a value: DIR"},
};

// Puts "talus" in front as argv[0], the way a real launch does, so argc counts it. The empty-words
// row expecting Run shows the parser skips it.
CommandLine Parse(const std::vector<const char*>& words)
{
    std::vector<const char*> argv{"talus"};
    argv.insert(argv.end(), words.begin(), words.end());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// A nullptr expectation compares pointers: the option must not have been given at all. Any other
// expectation compares the text.
void ExpectValue(const CommandLine& line, const char* name, const char* expected)
{
    const char* value = OptionValue(line, name);
    if (expected == nullptr) {
        EXPECT_EQ(value, nullptr) << name;
    } else {
        EXPECT_STREQ(value, expected) << name;
    }
}

TEST(CommandLine, ReadsTheOptionsInTheUsualForm)
{
    for (const LineCase& c : kCases) {
        std::string words;
        for (const char* word : c.words)
            words = words + " " + word;
        // Each failure names the whole line, e.g. "talus --save-dir one --save-dir two".
        SCOPED_TRACE("talus" + words);
        const CommandLine line = Parse(c.words);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error, c.error != nullptr ? c.error : "");
        // The options of a refused line are not checked; only its action and error are.
        if (c.action == CommandLineAction::Refuse)
            continue;
        // A switch is checked with HasOption, since its stored value is "".
        EXPECT_EQ(HasOption(line, "--window"), c.window != nullptr);
        ExpectValue(line, "--data-dir", c.dataDir);
        ExpectValue(line, "--save-dir", c.saveDir);
    }
}

// What the program prints, on which stream, and the exit code it ends with.
struct Answer {
    int code;
    std::string out;
    std::string err;
};

// Rewinds first, because the writes leave the position at the end. The file is closed afterwards,
// so each stream can be read back only once.
std::string ReadBack(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Two separate temporary files show which stream each piece of text went to.
Answer AnswerTo(const std::vector<const char*>& words)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = AnswerCommandLine(Parse(words), out, err);
    return Answer{code, ReadBack(out), ReadBack(err)};
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndEndTheProgram)
{
    const Answer version = AnswerTo({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "TALUS 1.30\n");
    EXPECT_EQ(version.err, "");

    const Answer help = AnswerTo({"-h"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    // rfind with position 0 returns 0 only when the output begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: talus [OPTION]...\n", 0), 0u) << help.out;
    // The table ends at the row with a nullptr name. Every row's help text must appear in the
    // output.
    for (const CommandLineOption* option = kCommandLineOptions; option->name != nullptr; ++option)
        EXPECT_NE(help.out.find(option->help), std::string::npos) << option->name;
    // Options with a short form are shown as "-h, " and options without one are padded to the same
    // column. The value name follows the long name.
    EXPECT_NE(help.out.find("  -h, --help "), std::string::npos);
    EXPECT_NE(help.out.find("      --data-dir DIR "), std::string::npos);
}

TEST(CommandLine, ARefusedLineSaysWhyShowsTheUsageAndEndsWithTwo)
{
    const Answer refused = AnswerTo({"--bogus"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("talus: unknown option '--bogus'\n\nUsage: talus [OPTION]...\n", 0), 0u) << refused.err;

    const Answer run = AnswerTo({"--window"});
    // -1 means the game should run, and nothing is printed on either stream.
    EXPECT_EQ(run.code, -1);
    EXPECT_EQ(run.out + run.err, "");
}

}  // namespace
