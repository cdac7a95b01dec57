#pragma once
// Parts of a test that must run as a player whom file permissions bind. Root
// ignores permissions, so as root the work runs in a child process under ids
// that no account uses; as anyone else it runs in a child as the caller.
#include <sys/types.h>

#include <functional>

constexpr uid_t kPlayerId = 47101;     // the player, and the player's group
constexpr uid_t kOtherUserId = 47102;  // someone else on the same machine

// Returns the work's result (0..125), 126 when the ids could not be taken,
// -1 when the child did not end normally.
int RunAsPlayer(const std::function<int()>& work);

// Gives a file, folder or link itself (never what a link points to) to
// `owner` and the group of the same number. Only root can give files away;
// for anyone else this does nothing and the file stays theirs.
void GiveTo(const char* path, uid_t owner);
