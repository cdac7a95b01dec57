/*
 * Runs test work in a forked child, dropping to the player ids first when running as root. When
 * running as root it also gives files to other ids.
 */
#include "support/player_process.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

int RunAsPlayer(const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kPlayerId) != 0 || setuid(kPlayerId) != 0))
            _exit(126);
        // _exit: the child must not run the test framework's exit handlers.
        _exit(work());
    }
    int status = 0;
    // A fork failure, a wait error or a child killed by a signal all give -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void GiveTo(const char* path, uid_t owner)
{
    if (geteuid() == 0 && lchown(path, owner, owner) != 0)
        ADD_FAILURE() << "cannot give " << path << " away";
}
