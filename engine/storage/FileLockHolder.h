#pragma once
// The process that holds the whole-file lock (flock) on an open file, as the kernel's
// table of locks, /proc/locks, lists it at this moment. A file records no holder of its
// own for a lock: what it says may be left from a game that has ended, or not yet
// written by the game that has just taken the lock.
#include <sys/types.h>

#include <optional>
#include <string_view>

namespace engine {

class FileLockHolder {
public:
    FileLockHolder() = delete;

    // The holder of the lock on the file open as fd; empty when none can be told (no such
    // table, no lock there, or a holder outside this process's view).
    static std::optional<pid_t> of(int fd);
    // The holder of an exclusive flock on device:inode in a table in the form of
    // /proc/locks ("1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"); waiters are skipped.
    static std::optional<pid_t> find(std::string_view table, dev_t device, ino_t inode);
};

} // namespace engine
