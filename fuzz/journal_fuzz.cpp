// Any bytes as a journal: reading stays inside the text, and what it accepts
// writes back to a journal that reads to the very same passes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/journal_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JournalText parsed;
    std::string error;
    if (!ParseJournal(std::string(reinterpret_cast<const char*>(data), size), &parsed, &error)) {
        if (error.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    std::string text = FormatJournalHeader(nullptr);
    for (const PassRecord& pass : parsed.passes)
        text += FormatPass(pass);
    if (parsed.ended)
        text += "end\n";
    JournalText again;
    if (!ParseJournal(text, &again, &error) || again.passes.size() != parsed.passes.size()
        || again.ended != parsed.ended)
        std::abort();
    for (size_t i = 0; i < parsed.passes.size(); ++i) {
        if (FormatPass(again.passes[i]) != FormatPass(parsed.passes[i])
            || again.passes[i].reads != parsed.passes[i].reads)
            std::abort();
    }
    return 0;
}
