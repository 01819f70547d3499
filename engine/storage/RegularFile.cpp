/*
 * Opens, checks and reads files while refusing whatever is not a regular file. open() is the gate
 * that read() passes through, and check() answers the same question for a path without opening it.
 * Both give ELOOP for a link and kNotRegular for other kinds, which describe() turns into words.
 */
#include "engine/storage/RegularFile.h"

#include "engine/storage/PosixFileSystemOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace engine {

int RegularFile::open(FileSystemOps& ops, const std::filesystem::path& path, int flags, mode_t mode,
                      int& fd) {
    if (const int error = ops.open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode, fd)) {
        fd = -1;
        return error;
    }
    struct stat info {};
    // The type is taken from the open descriptor, not from the path, so it belongs to the very
    // file that will be used even if the name is changed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ops.close(fd);
        fd = -1;
        return kNotRegular;
    }
    return 0;
}

int RegularFile::check(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (S_ISLNK(info.st_mode)) {
        return ELOOP;
    }
    return S_ISREG(info.st_mode) ? 0 : kNotRegular;
}

int RegularFile::read(const std::filesystem::path& path, size_t maxBytes, std::string& contents) {
    contents.clear();
    PosixFileSystemOps ops;
    int fd = -1;
    if (const int error = open(ops, path, O_RDONLY, 0, fd)) {
        return error;
    }
    char buffer[16384];
    int error = 0;
    // Reads until the end instead of relying on the size in fstat, which is 0 for files under
    // /proc such as the lock table.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // Tested before appending, so contents never grows past maxBytes; a file of exactly
            // that size is accepted.
            if (contents.size() + static_cast<size_t>(n) > maxBytes) {
                error = EFBIG;
                contents.clear();
                break;
            }
            contents.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            contents.clear();
            break;
        }
    }
    ::close(fd);
    return error;
}

std::string RegularFile::describe(int error) {
    switch (error) {
    case ELOOP:
        return "is a symbolic link (links are not followed)";
    case kNotRegular:
        return "is not a regular file";
    case EFBIG:
        return "is larger than the game accepts";
    case EISDIR:
        return "is a folder";
    default:
        return "cannot be used (" + std::generic_category().message(error) + ")";
    }
}

} // namespace engine
