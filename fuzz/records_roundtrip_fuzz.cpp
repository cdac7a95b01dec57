// Any bytes as the two save files: what was loaded saves to files no longer
// than the longest the reader takes, which load and save again to the very
// same bytes.
#include <cstdlib>
#include <string>

#include "records_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RecordBook first;
    static RecordBook second;
    ParseSaveFiles(SplitSaveFiles(data, size), first);
    const std::string settings = SettingsBytes(first);
    const std::string ranking = RankingBytes(first);
    if (settings.size() > kMaxSettingsFileSize || ranking.size() > kMaxRankingFileSize)
        std::abort();
    ParseSaveFiles({settings, ranking}, second);
    if (!NamesAreTerminated(second) || SettingsBytes(second) != settings || RankingBytes(second) != ranking)
        std::abort();
    return 0;
}
