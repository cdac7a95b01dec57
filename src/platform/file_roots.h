#pragma once
// Where the game's files are. The game opens its sounds ("wave/ball.wav") and
// its save files ("talus130.sys") by plain names; the platform turns each name
// into a path in one of two folders: the data folder, which the game only reads,
// and the save folder. Both are the working folder unless the backend sets them.
#include <string>

struct FileRoots {
    std::string data;           // "" for the working folder
    std::string save;           // "" for the working folder
    bool hasSaveFolder = true;  // false: no save folder is known, nothing is kept
};

// What decides the roots of a player's game.
struct FileRootSources {
    const char* executableFolder = nullptr;    // the program's own folder, nullptr when unknown
    const char* dataFromExecutable = nullptr;  // the installed data folder relative to it ("../share/talus")
    const char* dataHome = nullptr;            // XDG_DATA_HOME
    const char* home = nullptr;                // HOME
    const char* dataOption = nullptr;          // --data-dir
    const char* saveOption = nullptr;          // --save-dir
};

// An installed game (its data folder stands where it was installed, beside the
// executable) reads its data there and saves in the player's data folder; a game
// run from where it was built uses the working folder for both. The options win.
FileRoots ResolveFileRoots(const FileRootSources& sources, bool (*isFolder)(const std::string& path));

// What ResolveFileRoots asks of a player's machine.
bool FolderExists(const std::string& path);

void SetFileRoots(const FileRoots& roots);
// The path of one of the game's files in its folder; SaveFilePath is "" when
// there is no save folder.
std::string DataFilePath(const char* name);
std::string SaveFilePath(const char* name);
// Creates the save folder and any missing folder above it, for the player
// alone. 1 when the save folder is there.
int MakeSaveFolder();
