// Writing and reading the journal's lines. Reading trusts nothing: every field is
// checked, and the first fault is reported with its line, so a damaged journal is
// refused before the game starts.
#include "platform/journal_format.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/audio_backend.h"

namespace {

// The cursor of every pass line must lie within 0..639 by 0..479, or the journal is refused.
constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 480;
// Indexed by the SoundStep value, so the names must follow that enum's order; an S entry writes
// and reads its step by this name.
constexpr const char* kStepNames[] = {"Enumerate",        "CoInitialize",     "CreateInstance",
                                      "Initialize",       "CooperativeLevel", "CreatePrimaryBuffer",
                                      "SetPrimaryFormat", "CreateBuffer",     "Allocate"};
// Adding a SoundStep without a name here stops the build instead of indexing past the array.
static_assert(std::size(kStepNames) == static_cast<size_t>(SoundStep::Count));

// Names and file bytes: printable characters stand for themselves, anything else
// (and the escape character itself) is %XX, so a field never holds a space.
std::string Escape(std::string_view bytes)
{
    std::string out;
    // Only bytes from '!' to '~' other than '%' pass through. A newline becomes %0A, a space %20
    // and '%' itself %25, so Fields can split a line on spaces and Unescape can undo every escape.
    for (unsigned char c : bytes) {
        if (c > ' ' && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Accepts either case, so lowercase digits from Hex64 and uppercase ones from Escape both parse;
// -1 marks a non-digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Unescape(std::string_view text, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        // A '%' needs two more characters. For "%4" at the end, i + 2 equals the size, so the text
        // is refused before anything past its end is read.
        if (i + 2 >= text.size())
            return false;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return false;
        *out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string Hex64(uint64_t value)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ParseHex(std::string_view text, size_t digits, uint64_t* out)
{
    // The digit count must match exactly, so a hash with 15 or 17 digits is refused rather than
    // padded or cut.
    if (text.size() != digits)
        return false;
    uint64_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    *out = value;
    return true;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number* out)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *out);
    // from_chars must consume the whole field, so "12x" fails at 'x'. For an unsigned Number a
    // leading '-' fails too, which keeps pass numbers and ticks non-negative.
    return !text.empty() && result.ec == std::errc{} && result.ptr == end;
}

char MessageLetter(HostMessageKind kind)
{
    switch (kind) {
    case HostMessageKind::KeyDown: return 'K';
    case HostMessageKind::LeftButtonDown: return 'D';
    case HostMessageKind::LeftButtonUp: return 'U';
    case HostMessageKind::RightButtonDown: return 'R';
    case HostMessageKind::ActivateApp: return 'A';
    case HostMessageKind::Close: return 'C';
    case HostMessageKind::Quit: return 'Q';
    // Destroy has no letter, so FormatPass leaves such messages out and the parser never produces
    // one.
    case HostMessageKind::Destroy: break;
    }
    return 0;
}

// Only key codes, activation (A1 or A0) and quit carry a number after their letter.
bool TakesParam(char letter) { return letter == 'K' || letter == 'A' || letter == 'Q'; }

std::string FormatDate(const LocalTime& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "T%04d-%02d-%02d_%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

bool ParseDate(std::string_view text, LocalTime* out)
{
    const std::string copy(text);
    int consumed = 0;
    LocalTime t{};
    // %n reports how far sscanf got. Requiring 19 characters in all refuses trailing text and any
    // field shorter than its width, because %2d would also take a single digit.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d_%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &consumed)
            != 6
        || consumed != static_cast<int>(copy.size()) || copy.size() != 19)
        return false;
    *out = t;
    return true;
}

std::string FormatSoundAnswer(const SoundAnswer& answer)
{
    switch (answer.kind) {
    // Names go through Escape, so a module name that holds a space still makes one field; N joins
    // module and function with '/'.
    case 'M': return std::string(1, 'M') += Escape(answer.module);
    case 'N': return (std::string(1, 'N') += Escape(answer.module)) += '/' + Escape(answer.function);
    case 'S': {
        char code[16];
        // The code is printed as its 32-bit pattern in eight hex digits, so -1 becomes ffffffff,
        // and ParseSoundAnswer casts it back to the same int32_t.
        std::snprintf(code, sizeof code, "=%08x", static_cast<uint32_t>(answer.code));
        return std::string("S") + kStepNames[answer.step] + code;
    }
    default: return "O";
    }
}

bool ParseSoundAnswer(char kind, std::string_view rest, SoundAnswer* out)
{
    out->kind = kind;
    if (kind == 'O')
        return rest.empty();
    if (kind == 'M')
        return !rest.empty() && Unescape(rest, &out->module);
    if (kind == 'N') {
        // Splits at the first '/'; both the module and the function must be non-empty.
        const size_t slash = rest.find('/');
        return slash != std::string_view::npos && slash > 0 && slash + 1 < rest.size()
               && Unescape(rest.substr(0, slash), &out->module) && Unescape(rest.substr(slash + 1), &out->function);
    }
    // What remains is an S entry: a step name, then '=', then exactly eight hex digits. A name
    // missing from kStepNames is refused.
    const size_t equals = rest.find('=');
    uint64_t code = 0;
    if (equals == std::string_view::npos || !ParseHex(rest.substr(equals + 1), 8, &code))
        return false;
    for (size_t step = 0; step < std::size(kStepNames); ++step) {
        if (rest.substr(0, equals) == kStepNames[step]) {
            out->step = static_cast<int>(step);
            out->code = static_cast<int32_t>(static_cast<uint32_t>(code));
            return true;
        }
    }
    return false;
}

// One entry of a pass line; false when it is not one the format knows.
bool ParseEntry(std::string_view token, PassRecord* record)
{
    const char letter = token[0];
    const std::string_view rest = token.substr(1);
    // A letter's position here picks its kind from kKinds, so the two lists must stay in the same
    // order.
    constexpr std::string_view kLetters = "KDURACQ";
    if (const size_t kind = kLetters.find(letter); kind != std::string_view::npos) {
        static constexpr HostMessageKind kKinds[] = {HostMessageKind::KeyDown,      HostMessageKind::LeftButtonDown,
                                                     HostMessageKind::LeftButtonUp, HostMessageKind::RightButtonDown,
                                                     HostMessageKind::ActivateApp,  HostMessageKind::Close,
                                                     HostMessageKind::Quit};
        HostMessage message{kKinds[kind]};
        // K, A and Q need a number right after the letter, as in "K27"; the other message letters
        // refuse any trailing text.
        if (TakesParam(letter) ? !ParseNumber(rest, &message.param) : !rest.empty())
            return false;
        record->messages.push_back(message);
        return true;
    }
    switch (letter) {
    case 'X': record->surfacesLost = true; return rest.empty();
    case 'F': record->flipFailed = true; return rest.empty();
    case 'H': record->hasFrameHash = true; return ParseHex(rest, 16, &record->frameHash);
    case 'T': return ParseDate(rest, &record->dates.emplace_back());
    case 'M':
    case 'N':
    case 'S':
    // Each answer is appended in text order, which keeps the order in which the pass got answers
    // of one kind.
    case 'O': return ParseSoundAnswer(letter, rest, &record->sound.emplace_back());
    case 'W': {
        // The last '=' splits the name from the hash, so a file name holding '=' (Escape leaves it
        // as it is) still parses; the name must be non-empty.
        const size_t equals = rest.rfind('=');
        FileHash& write = record->writes.emplace_back();
        return equals != std::string_view::npos && equals > 0 && Unescape(rest.substr(0, equals), &write.name)
               && ParseHex(rest.substr(equals + 1), 16, &write.hash);
    }
    default: return false;
    }
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < line.size()) {
        const size_t space = line.find(' ', start);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        // Runs of spaces give no empty fields, so "1  2" yields two fields and a line of only
        // spaces yields none; token[0] in ParseEntry therefore always exists.
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Parsing state kept from line to line: read lines gather in pendingReads until the next pass line
// takes them, and lineNumber is the line any failure names.
struct Reader {
    JournalText* out;
    std::string* error;
    int lineNumber = 0;
    bool sawHeader = false;
    std::vector<FileBytes> pendingReads;

    // Sets `error` to "line N: ..." and returns false, so every check can end in return Fail(...).
    bool Fail(const std::string& what)
    {
        *error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }

    bool Header(const std::vector<std::string_view>& f)
    {
        // Whatever the first line holds is taken as the header, so a comment or a blank line
        // before it is refused.
        if (f.size() != 5 || f[0] != "TALUS" || f[1] != "journal" || f[3] != "game")
            return Fail("not a TALUS journal (it starts \"TALUS journal 1 game 1.30\")");
        int format = 0;
        if (!ParseNumber(f[2], &format) || format != kJournalFormat)
            return Fail("journal format " + Escape(f[2]) + ", this game reads format "
                        + std::to_string(kJournalFormat));
        if (f[4] != kJournalGameVersion)
            return Fail("recorded by TALUS " + Escape(f[4]) + ", this is TALUS " + kJournalGameVersion);
        sawHeader = true;
        return true;
    }

    bool Read(const std::vector<std::string_view>& f)
    {
        size_t length = 0;
        FileBytes read;
        // The bytes field is optional because FormatPass leaves it out for an empty file, so "read
        // x 0" has three fields.
        if (f.size() < 3 || f.size() > 4 || !Unescape(f[1], &read.name) || read.name.empty())
            return Fail("a read line is \"read <file> <length> <bytes>\"");
        if (!ParseNumber(f[2], &length))
            return Fail("the length is not a number: '" + Escape(f[2]) + "'");
        if (f.size() == 4 && !Unescape(f[3], &read.bytes))
            return Fail("the file's bytes hold a broken %XX escape");
        // The length counts unescaped bytes: "read f 3 a%20b" unescapes to three bytes and passes,
        // while a length of 4 would be refused.
        if (read.bytes.size() != length)
            return Fail("the file's bytes are cut short: " + std::to_string(read.bytes.size()) + " of "
                        + std::to_string(length));
        pendingReads.push_back(std::move(read));
        return true;
    }

    bool Pass(const std::vector<std::string_view>& f)
    {
        if (f.size() < 4)
            return Fail("a pass line needs a pass number, a tick and the cursor's x and y");
        PassRecord record;
        const char* names[] = {"pass number", "tick", "cursor x", "cursor y"};
        const bool numbers[] = {ParseNumber(f[0], &record.pass), ParseNumber(f[1], &record.tick),
                                ParseNumber(f[2], &record.x), ParseNumber(f[3], &record.y)};
        for (int i = 0; i < 4; ++i) {
            if (!numbers[i])
                return Fail(std::string("the ") + names[i] + " is not a number: '" + Escape(f[i]) + "'");
        }
        // Pass numbers must run 0, 1, 2, ... with no gap and no repeat.
        const uint32_t expected = out->passes.empty() ? 0 : out->passes.back().pass + 1;
        if (record.pass != expected)
            return Fail("pass " + std::to_string(record.pass) + " where pass " + std::to_string(expected)
                        + " should come");
        if (record.x < 0 || record.x >= kDisplayWidth || record.y < 0 || record.y >= kDisplayHeight)
            return Fail("the cursor " + std::to_string(record.x) + " " + std::to_string(record.y)
                        + " lies off the 640 x 480 display");
        // Entries may come in any order here, even though FormatPass writes them in the documented
        // order.
        for (size_t i = 4; i < f.size(); ++i) {
            if (!ParseEntry(f[i], &record))
                return Fail("unknown or malformed entry '" + Escape(f[i]) + "'");
        }
        // Read lines belong to the pass line after them. A moved-from vector is left in an
        // unspecified state, so clear() makes it empty for the next pass.
        record.reads = std::move(pendingReads);
        pendingReads.clear();
        out->passes.push_back(std::move(record));
        return true;
    }

    bool Line(std::string_view line)
    {
        // Drops a trailing carriage return, so a journal saved with CRLF line ends reads the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> f = Fields(line);
        if (!sawHeader)
            return Header(f);
        // A comment is any line whose first field starts with '#'. Comments and blank lines are
        // accepted even after the end; any other line there fails.
        if (f.empty() || f[0][0] == '#')
            return true;
        if (out->ended)
            return Fail("a line after the end");
        if (f[0] == "read")
            return Read(f);
        if (f[0] == "end") {
            // end must stand alone, follow at least one pass and leave no read line without its
            // pass.
            if (f.size() != 1 || out->passes.empty() || !pendingReads.empty())
                return Fail("the end comes only after a pass, alone on its line");
            out->ended = true;
            return true;
        }
        return Pass(f);
    }
};

}  // namespace

std::string FormatJournalHeader(const char* comment)
{
    // These are the five fields Reader::Header checks; the comment lines that follow are skipped
    // on reading.
    std::string header =
        std::string("TALUS journal ") + std::to_string(kJournalFormat) + " game " + kJournalGameVersion + "\n";
    header += "# pass tick x y, then what the pass took; see README, \"Journals\"\n";
    if (comment != nullptr && *comment != 0)
        header += std::string("# ") + comment + "\n";
    return header;
}

std::string FormatPass(const PassRecord& record)
{
    std::string text;
    for (const FileBytes& read : record.reads) {
        text += "read " + Escape(read.name) + " " + std::to_string(read.bytes.size());
        // An empty file writes only its name and 0, the three-field form that Reader::Read
        // accepts.
        if (!read.bytes.empty())
            (text += ' ') += Escape(read.bytes);
        text += '\n';
    }
    text += std::to_string(record.pass) + " " + std::to_string(record.tick) + " " + std::to_string(record.x) + " "
            + std::to_string(record.y);
    // Entries follow the order the format lists: X, messages, dates, sound answers, writes, F and
    // H.
    if (record.surfacesLost)
        text += " X";
    for (const HostMessage& message : record.messages) {
        const char letter = MessageLetter(message.kind);
        if (letter == 0)
            continue;
        text += std::string(" ") + letter;
        if (TakesParam(letter))
            text += std::to_string(message.param);
    }
    for (const LocalTime& date : record.dates)
        (text += ' ') += FormatDate(date);
    for (const SoundAnswer& answer : record.sound)
        (text += ' ') += FormatSoundAnswer(answer);
    for (const FileHash& write : record.writes)
        text += " W" + Escape(write.name) + "=" + Hex64(write.hash);
    if (record.flipFailed)
        text += " F";
    if (record.hasFrameHash)
        text += " H" + Hex64(record.frameHash);
    return text + "\n";
}

int ParseJournal(const std::string& text, JournalText* out, std::string* error)
{
    *out = JournalText{};
    Reader reader{out, error, 0, false, {}};
    size_t start = 0;
    while (start < text.size()) {
        ++reader.lineNumber;
        const size_t newline = text.find('\n', start);
        // Every line, the last one included, must end in a newline; text after the last newline
        // means the journal was cut off.
        if (newline == std::string::npos)
            return reader.Fail("the line is cut short: the journal ends in the middle of it");
        if (!reader.Line(std::string_view(text).substr(start, newline - start)))
            return 0;
        start = newline + 1;
    }
    reader.lineNumber = std::max(reader.lineNumber, 1);
    if (!reader.sawHeader)
        return reader.Fail("not a TALUS journal: the file is empty");
    if (!reader.pendingReads.empty())
        return reader.Fail("the journal ends after a read line, before its pass");
    // A journal without "end" is accepted, with `ended` left false.
    if (out->passes.empty())
        return reader.Fail("the journal holds no passes");
    return 1;
}

uint64_t Fnv1a64(const void* bytes, size_t size, uint64_t hash)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}
