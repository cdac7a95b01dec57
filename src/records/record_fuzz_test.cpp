// Loading damaged save files: seeded mutations of real files, run under the
// sanitizers in CI. Whatever the bytes, loading must stay inside its buffers,
// and saving what was loaded must give files that load back the same.
#include <cstring>
#include <random>

#include "records/records.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::string_literals;

constexpr int kIterations = 3000;
constexpr size_t kMaxFileSize = 1 << 16;

// Bytes that matter to the reader turn up more often than chance would give.
char InterestingByte(std::mt19937& random)
{
    static const char kBytes[] = {'$', '$', '0', '9', '-', '\0', 'A', '\xff'};
    std::uniform_int_distribution<int> pick(0, sizeof kBytes);
    const int i = pick(random);
    return i < static_cast<int>(sizeof kBytes) ? kBytes[i] : static_cast<char>(random());
}

void Mutate(std::string& bytes, std::mt19937& random)
{
    const int edits = 1 + random() % 4;
    for (int e = 0; e < edits; ++e) {
        const size_t at = bytes.empty() ? 0 : random() % (bytes.size() + 1);
        const size_t length = 1 + random() % 40;
        switch (random() % 5) {
        case 0:  // overwrite one byte
            if (at < bytes.size())
                bytes[at] = InterestingByte(random);
            break;
        case 1:  // a run of digits, often longer than any number can hold
            bytes.insert(at, std::string(length, static_cast<char>('0' + random() % 10)));
            break;
        case 2:  // cut a piece out
            bytes.erase(at, length);
            break;
        case 3:  // end the file early
            bytes.resize(at);
            break;
        case 4:  // repeat a piece, as a field written twice would
            if (bytes.size() < kMaxFileSize)
                bytes.insert(at, bytes.substr(at, length));
            break;
        }
    }
}

bool NamesAreTerminated()
{
    auto terminated = [](const char(&name)[8]) { return std::memchr(name, '\0', sizeof name) != nullptr; };
    for (const auto& stage : game.records.stageRanking)
        for (const RankEntry& entry : stage)
            if (!terminated(entry.name))
                return false;
    for (const RankEntry& entry : game.records.totalRanking)
        if (!terminated(entry.name))
            return false;
    return terminated(game.records.playerName);
}

using RecordFuzz = ScratchFolder;

TEST_F(RecordFuzz, LoadingMutatedFilesStaysDefined)
{
    // Starting points: the default files and files full of made-up records.
    LoadRecords();
    ASSERT_EQ(1, SaveRecords());
    const std::string seeds[][2] = {
        {ReadBytes("talus130.dat"), ReadBytes("talus130.sys")},
        {std::string(30, '1') + "$2001$3$5$14$7$ABCDEFGHIJ$83450$", "128$0$1$NAME$\0"s},
    };
    std::mt19937 random(20261212);
    for (int i = 0; i < kIterations; ++i) {
        std::string dat = seeds[i % 2][0];
        std::string sys = seeds[i % 2][1];
        Mutate(dat, random);
        Mutate(sys, random);
        WriteBytes("talus130.dat", dat);
        WriteBytes("talus130.sys", sys);
        LoadRecords();
        ASSERT_TRUE(NamesAreTerminated()) << "iteration " << i;
        if (i % 32 != 0)
            continue;
        // What was loaded must survive a save and a load unchanged.
        ASSERT_EQ(1, SaveRecords());
        const std::string savedDat = ReadBytes("talus130.dat");
        const std::string savedSys = ReadBytes("talus130.sys");
        LoadRecords();
        ASSERT_EQ(1, SaveRecords());
        ASSERT_EQ(savedDat, ReadBytes("talus130.dat")) << "iteration " << i;
        ASSERT_EQ(savedSys, ReadBytes("talus130.sys")) << "iteration " << i;
    }
}

}  // namespace
