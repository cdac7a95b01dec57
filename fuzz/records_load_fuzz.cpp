// Any bytes as the two save files: loading stays inside its buffers and
// leaves every name terminated.
#include <cstdlib>

#include "records_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RecordBook records;
    ParseSaveFiles(SplitSaveFiles(data, size), records);
    if (!NamesAreTerminated(records))
        std::abort();
    return 0;
}
