// The options of a player's game: full screen or a window, and where the data
// and the saves are. An installed game finds its data relative to its own
// executable, so the installed tree may be moved as a whole.
#include <cstdio>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/file_roots.h"
#include "platform/sdl/sdl_backend.h"

int ApplyCommandLine(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(argc, argv);
    const int exitCode = AnswerCommandLine(line, stdout, stderr);
    if (exitCode >= 0)
        return exitCode;
    sdl.startWindowed = HasOption(line, "--window");
    char* executableFolder = SDL_GetBasePath();
    const FileRootSources sources{
        executableFolder,    TALUS_DATA_FROM_EXECUTABLE,      std::getenv("XDG_DATA_HOME"),
        std::getenv("HOME"), OptionValue(line, "--data-dir"), OptionValue(line, "--save-dir")};
    SetFileRoots(ResolveFileRoots(sources, FolderExists));
    SDL_free(executableFolder);
    return -1;
}
