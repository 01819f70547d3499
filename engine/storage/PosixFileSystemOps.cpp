/*
 * Carries out each storage operation with the matching system call and turns its result into 0 or
 * an errno value. No state is kept between calls, and EINTR is handed back like other errors.
 * Reading a file is the exception: it goes to RegularFile, which has its own loop.
 */
#include "engine/storage/PosixFileSystemOps.h"

#include "engine/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {
// errno means something only after a failed call, so it is not looked at when rc is 0.
int outcome(int rc) {
    return rc == 0 ? 0 : errno;
}
} // namespace

int PosixFileSystemOps::open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) {
    fd = ::open(path.c_str(), flags, mode);
    return fd < 0 ? errno : 0;
}

int PosixFileSystemOps::write(int fd, const char* data, size_t size, size_t& written) {
    const ssize_t n = ::write(fd, data, size);
    // A failure counts as no bytes, so that a caller can add `written` to its total before looking
    // at the error.
    written = n < 0 ? 0 : static_cast<size_t>(n);
    return n < 0 ? errno : 0;
}

int PosixFileSystemOps::fsync(int fd) {
    return outcome(::fsync(fd));
}

int PosixFileSystemOps::close(int fd) {
    return outcome(::close(fd));
}

int PosixFileSystemOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return outcome(::rename(from.c_str(), to.c_str()));
}

int PosixFileSystemOps::renameNoReplace(const std::filesystem::path& from,
                                        const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    const int error =
        outcome(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
    // Only these two errors suggest that the flag is not supported. EEXIST, for one, is a real
    // answer and goes back to the caller, who may try another name.
    if (error != EINVAL && error != ENOSYS) {
        return error;
    }
#endif
    // File systems or C libraries without the no-replace flag: a hard link never replaces
    // its target.
    if (const int linkError = outcome(::link(from.c_str(), to.c_str()))) {
        return linkError;
    }
    ::unlink(from.c_str());
    return 0;
}

int PosixFileSystemOps::syncDirectory(const std::filesystem::path& path) {
    // O_DIRECTORY makes the open fail with ENOTDIR when the path is something other than a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = outcome(::fsync(fd));
    ::close(fd);
    return error;
}

int PosixFileSystemOps::unlink(const std::filesystem::path& path) {
    return outcome(::unlink(path.c_str()));
}

int PosixFileSystemOps::readFile(const std::filesystem::path& path, size_t maxBytes,
                                 std::string& contents) {
    return RegularFile::read(path, maxBytes, contents);
}

int PosixFileSystemOps::makeDirectory(const std::filesystem::path& path, mode_t mode) {
    return outcome(::mkdir(path.c_str(), mode));
}

int PosixFileSystemOps::changeMode(const std::filesystem::path& path, mode_t mode) {
    return outcome(::chmod(path.c_str(), mode));
}

} // namespace engine
