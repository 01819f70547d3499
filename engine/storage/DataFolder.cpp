#include "engine/storage/DataFolder.h"

#include "engine/base/HomeFolder.h"

#include "engine/base/Log.h"
#include "engine/storage/FileLockHolder.h"
#include "engine/storage/PosixFileSystemOps.h"
#include "engine/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;
constexpr int kLockAttempts = 3;

std::string describe(int error) {
    return std::generic_category().message(error);
}

std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string named(const std::filesystem::path& dir) {
    return "Data folder " + dir.string();
}

// Nothing can be written anywhere on the file system, whatever the folder's mode says.
bool onReadOnlyMount(const std::filesystem::path& dir) {
    struct statvfs info {};
    return ::statvfs(dir.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

// The user took the write permission away from their own folder, or may not write it.
bool readOnly(const struct stat& info, const std::filesystem::path& dir) {
    const bool ownerMadeItReadOnly = info.st_uid == ::geteuid() && (info.st_mode & S_IWUSR) == 0;
    return ownerMadeItReadOnly || ::access(dir.c_str(), W_OK | X_OK) != 0;
}

// The game that holds the lock, in words.
std::string holderText(const std::optional<pid_t>& holder) {
    return holder ? "process " + std::to_string(*holder) : "which process holds it cannot be told";
}

// Kinds of thing at the lock file's name that the game will not use but the user may
// remove: the game makes the file anew.
bool removable(int error) {
    return error == ELOOP || error == RegularFile::kNotRegular || error == EISDIR;
}

// Writes over the previous owner's id and then cuts what is left of it. Emptying the file
// first would cost a journal flush on close on ext4 (which treats a truncation to zero as
// a file being replaced), a millisecond or more of every start.
void recordOwner(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()) ||
        ::ftruncate(fd, static_cast<off_t>(pid.size())) != 0) {
        Log::warning("the lock file of the data folder cannot record this game's process id (" +
                     describe(errno) + ")");
    }
}

} // namespace

std::unique_ptr<DataFolder> DataFolder::claim(const std::filesystem::path& dir,
                                              std::string_view name, std::string& problem) {
    problem = prepare(dir);
    if (!problem.empty()) {
        return nullptr;
    }
    const int fd = lock(dir, name, problem);
    if (fd < 0) {
        return nullptr;
    }
    return std::unique_ptr<DataFolder>(new DataFolder(dir, fd));
}

DataFolder::DataFolder(std::filesystem::path path, int lockFd)
    : m_path(std::move(path)), m_lockFd(lockFd) {}

DataFolder::~DataFolder() {
    ::close(m_lockFd); // releases the lock; the file stays for the next game
}

std::string DataFolder::prepare(const std::filesystem::path& dir) {
    if (dir.empty()) {
        return "no data folder given";
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(dir.c_str(), &link) == 0) {
            return named(dir) + " is a symbolic link to nothing; give an existing folder or a new "
                                "path with --data-dir";
        }
        if (error != ENOENT) {
            return named(dir) + " cannot be used (" + describe(error) + ")";
        }
        if (const int makeError = HomeFolder::makePrivateFolders(dir)) {
            return named(dir) + " cannot be created (" + describe(makeError) + ")";
        }
        return {};
    }
    if (!S_ISDIR(info.st_mode)) {
        return named(dir) + " is not a folder; give a folder with --data-dir";
    }
    if (onReadOnlyMount(dir)) {
        return named(dir) +
               " is read-only: the file system it is on is mounted read-only, so the game could "
               "not save its progress there. Give a folder on a writable file system with "
               "--data-dir";
    }
    if (readOnly(info, dir)) {
        return named(dir) + " is read-only (mode " + modeText(info.st_mode) +
               "): the game could not save its progress there. Make it writable or give another "
               "folder with --data-dir";
    }
    if ((info.st_mode & kOthersAccess) != 0) {
        Log::warning(named(dir) + " is open to other users (mode " + modeText(info.st_mode) +
                     "); it is used as it is");
    }
    return {};
}

int DataFolder::lock(const std::filesystem::path& dir, std::string_view name,
                     std::string& problem) {
    const std::filesystem::path file = dir / lockFileName(name);
    PosixFileSystemOps ops;
    int fd = -1;
    if (const int error = RegularFile::open(ops, file, O_RDWR | O_CREAT, kPrivateFile, fd)) {
        problem = "The lock file " + file.string() + " " + RegularFile::describe(error) +
                  "; the game does not start" +
                  (removable(error) ? ". Remove " + file.string() + " and start it again" : "");
        return -1;
    }
    std::optional<pid_t> holder;
    if (const int error = takeLock(fd, holder)) {
        problem =
            error == EWOULDBLOCK
                ? named(dir) + " is in use by another game (" + holderText(holder) +
                      "); close that game first or give another folder with --data-dir"
                : "The lock file " + file.string() + " cannot be locked (" + describe(error) + ")";
        ::close(fd);
        return -1;
    }
    recordOwner(fd);
    return fd;
}

// A holder that ends while it is looked up leaves the lock free: taken again, it is this
// game's. 0, or the errno of the last try with the holder found then, if any.
int DataFolder::takeLock(int fd, std::optional<pid_t>& holder) {
    for (int attempt = 1;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        const int error = errno;
        holder = error == EWOULDBLOCK ? FileLockHolder::of(fd) : std::nullopt;
        if (error != EWOULDBLOCK || attempt == kLockAttempts || holder) {
            return error;
        }
    }
}

} // namespace engine
