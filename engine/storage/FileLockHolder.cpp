/*
 * Tells who holds an flock on an open file: of() turns the descriptor into device and inode, and
 * find() looks that pair up in the text of /proc/locks.
 */
#include "engine/storage/FileLockHolder.h"

#include "engine/storage/RegularFile.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace engine {
namespace {

constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;

// The table's name of a file: major and minor device number in hex, then the inode.
std::string fileKey(dev_t device, ino_t inode) {
    char key[64];
    std::snprintf(key, sizeof key, "%02x:%02x:%llu", major(device), minor(device),
                  static_cast<unsigned long long>(inode));
    return key;
}

} // namespace

std::optional<pid_t> FileLockHolder::of(int fd) {
    struct stat info {};
    std::string table;
    if (::fstat(fd, &info) != 0 || RegularFile::read("/proc/locks", kMaxTableBytes, table)) {
        return std::nullopt;
    }
    return find(table, info.st_dev, info.st_ino);
}

std::optional<pid_t> FileLockHolder::find(std::string_view table, dev_t device, ino_t inode) {
    const std::string wanted = fileKey(device, inode);
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, key;
        long long pid = 0;
        // A waiter's line has "->" after its number, which shifts the fields by one: "WRITE" lands
        // where the pid is read, the extraction fails and the line is skipped. A pid of 0 or below
        // names no process to report.
        if (fields >> number >> kind >> mode >> access >> pid >> key && kind == "FLOCK" &&
            access == "WRITE" && key == wanted && pid > 0) {
            return static_cast<pid_t>(pid);
        }
    }
    return std::nullopt;
}

} // namespace engine
