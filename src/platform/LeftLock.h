#pragma once

namespace platform {

// Whether what a program left behind is free to go: `fd`, open on it (a file of its own or the
// lock file of its folder), is a plain file of this user that no running program locks, by
// flock or by a record lock (fcntl's POSIX kind, which lockf takes, or an open file
// description's). On true the flock is taken through `fd`, so that a program that just made
// the file and waits for its lock finds it gone once the caller has removed it.
bool TakeLeftLock(int fd);

}  // namespace platform
