/*
 * Turns the game's plain file names into paths under a data folder and a save folder held in one
 * file-wide FileRoots; SetFileRoots replaces it, and the path functions and MakeSaveFolder read
 * it. ResolveFileRoots picks those folders. Data comes from the data option or from an installed
 * folder found beside the executable. Save comes from the save option or, only when that installed
 * folder was found, from the player's data folder. Empty roots stand for the working folder.
 */
#include "platform/file_roots.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace {

FileRoots roots;

// An empty folder returns the name alone, and a slash is added only when missing: "data/" and "x"
// give "data/x".
std::string Join(const std::string& folder, const char* name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The save folder of an installed game: the player's data folder as the XDG
// base directories define it; a relative path there is to be ignored.
FileRoots PlayerSaveFolder(const FileRootSources& sources, FileRoots roots)
{
    if (Absolute(sources.dataHome))
        roots.save = Join(sources.dataHome, "talus");
    else if (Absolute(sources.home))
        roots.save = Join(sources.home, ".local/share/talus");
    else
        roots.hasSaveFolder = false;
    return roots;
}

// An existing path counts only when it is a folder. A missing parent is made first, then the path
// is tried again. Trailing slashes are skipped when finding the parent, so "a/b/c/" makes "a/b"
// first. With no parent to make, it fails.
int MakeFolders(const std::string& path)
{
    // Saves are nobody else's business: the XDG base directories are made 0700.
    if (mkdir(path.c_str(), 0700) == 0)
        return 1;
    if (errno == EEXIST)
        return FolderExists(path);
    if (errno != ENOENT)
        return 0;
    const size_t end = path.find_last_not_of('/');
    const size_t slash = end == std::string::npos ? std::string::npos : path.rfind('/', end);
    if (slash == std::string::npos || slash == 0)
        return 0;
    return MakeFolders(path.substr(0, slash)) && mkdir(path.c_str(), 0700) == 0;
}

}  // namespace

// isFolder is a parameter so resolving does not have to look at the disk. lexically_normal turns
// "/usr/bin/" plus "../share/talus" into "/usr/share/talus". Without an installed folder, save
// stays "", the working folder.
FileRoots ResolveFileRoots(const FileRootSources& sources, bool (*isFolder)(const std::string& path))
{
    std::string installedData;
    if (sources.executableFolder != nullptr && sources.executableFolder[0] != '\0'
        && sources.dataFromExecutable != nullptr) {
        const std::filesystem::path candidate =
            (std::filesystem::path(sources.executableFolder) / sources.dataFromExecutable).lexically_normal();
        if (isFolder(candidate.string()))
            installedData = candidate.string();
    }
    FileRoots resolved;
    resolved.data = sources.dataOption != nullptr ? sources.dataOption : installedData;
    if (sources.saveOption != nullptr)
        resolved.save = sources.saveOption;
    else if (!installedData.empty())
        resolved = PlayerSaveFolder(sources, resolved);
    return resolved;
}

bool FolderExists(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void SetFileRoots(const FileRoots& set) { roots = set; }

std::string DataFilePath(const char* name) { return Join(roots.data, name); }

std::string SaveFilePath(const char* name) { return roots.hasSaveFolder ? Join(roots.save, name) : ""; }

int MakeSaveFolder()
{
    if (!roots.hasSaveFolder)
        return 0;
    // An empty save root is the working folder, which is taken to exist, so no folder is made.
    return roots.save.empty() || MakeFolders(roots.save);
}
