// The game's files on a page: the data folder holds wave/, packed into the
// build, and the save folder is kept in the browser's storage (IndexedDB).
#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/file_roots.h"
#include "platform/web/web_backend.h"

namespace {

constexpr char kDataFolder[] = "/talus";  // where the build's file package puts wave/
constexpr char kSaveFolder[] = "/saves";
constexpr const char* kSaveNames[] = {"talus130.dat", "talus130.sys"};
constexpr int kSaveCount = 2;

std::string storedBytes[kSaveCount];  // each save file as the storage holds it
bool storing = false;
bool storeAgain = false;

std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    std::fclose(file);
    return bytes;
}

// The sounds travel as the differences between neighbouring bytes, which
// compress far better than the samples themselves; a running sum undoes that.
void UnpackSounds()
{
    const std::string sounds = DataFilePath("wave");
    DIR* folder = opendir(sounds.c_str());
    if (folder == nullptr)
        return;
    while (const dirent* entry = readdir(folder)) {
        const std::string path = sounds + "/" + entry->d_name;
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        std::string bytes = ReadWhole(path);
        unsigned char sum = 0;
        for (char& byte : bytes) {
            sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(byte));
            byte = static_cast<char>(sum);
        }
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            continue;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    closedir(folder);
}

// Without storage (a private window may refuse it) the game still runs; its
// records then last as long as the page.
EM_JS(void, LoadSaveFolder, (const char* folder), {
    FS.mount(IDBFS, {}, UTF8ToString(folder));
    FS.syncfs(
        true, function(error) {
            if (error)
                console.warn("The records cannot be kept in this browser: " + error);
            _WebSavesLoaded();
        });
});

EM_JS(void, StoreSaveFolder, (), {
    FS.syncfs(
        false, function(error) {
            if (error)
                console.warn("The records could not be stored: " + error);
            _WebSavesStored();
        });
});

void StoreSaves()
{
    // One storing at a time; a request meanwhile stores once more afterwards.
    if (storing) {
        storeAgain = true;
        return;
    }
    storing = true;
    StoreSaveFolder();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void WebSavesLoaded()
{
    for (int i = 0; i < kSaveCount; ++i)
        storedBytes[i] = ReadWhole(SaveFilePath(kSaveNames[i]));
    FilesReady();
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebSavesStored()
{
    storing = false;
    if (storeAgain) {
        storeAgain = false;
        StoreSaves();
    }
}

void PrepareFiles()
{
    // The usual mask of a desktop session; the page's starts out masking every
    // permission, and the game creates its saves with the mask applied.
    umask(022);
    SetFileRoots(FileRoots{kDataFolder, kSaveFolder});
    UnpackSounds();
    mkdir(kSaveFolder, 0700);
    LoadSaveFolder(kSaveFolder);
}

void StoreSavesIfChanged()
{
    bool changed = false;
    for (int i = 0; i < kSaveCount; ++i) {
        std::string bytes = ReadWhole(SaveFilePath(kSaveNames[i]));
        if (bytes != storedBytes[i]) {
            storedBytes[i] = std::move(bytes);
            changed = true;
        }
    }
    if (changed)
        StoreSaves();
}
