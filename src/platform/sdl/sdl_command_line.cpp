// The options of a player's game: full screen or a window, and where the data
// and the saves are. An installed game finds its data relative to its own
// executable, so the installed tree may be moved as a whole.
#include <cstdio>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/file_roots.h"
#include "platform/journal_options.h"
#include "platform/sdl/sdl_backend.h"

int ApplyCommandLine(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(argc, argv);
    int exitCode = AnswerCommandLine(line, stdout, stderr);
    if (exitCode < 0)
        exitCode = StartRequestedJournal(line, stderr);
    if (exitCode >= 0)
        return exitCode;
    sdl.startWindowed = HasOption(line, "--window");
    char* executableFolder = SDL_GetBasePath();
    const FileRootSources sources{.executableFolder = executableFolder,
                                  .dataFromExecutable = TALUS_DATA_FROM_EXECUTABLE,
                                  .dataHome = std::getenv("XDG_DATA_HOME"),
                                  .home = std::getenv("HOME"),
                                  .dataOption = OptionValue(line, "--data-dir"),
                                  .saveOption = OptionValue(line, "--save-dir")};
    SetFileRoots(ResolveFileRoots(sources, FolderExists));
    SDL_free(executableFolder);
    return -1;
}
