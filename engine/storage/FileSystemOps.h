#pragma once
// The file operations the engine's storage performs, behind one small interface so that
// tests can make any single step fail. Every operation returns 0 on success or the errno
// value of its failure; none of them retries on EINTR, callers decide.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FileSystemOps {
public:
    virtual ~FileSystemOps() = default;

    virtual int open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) = 0;
    // One write call; `written` may be less than `size`.
    virtual int write(int fd, const char* data, size_t size, size_t& written) = 0;
    virtual int fsync(int fd) = 0;
    // The descriptor is released even when closing reports an error.
    virtual int close(int fd) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Like rename, but fails with EEXIST instead of replacing an existing target.
    virtual int renameNoReplace(const std::filesystem::path& from,
                                const std::filesystem::path& to) = 0;
    // Opens the folder, fsyncs and closes it, so that a rename inside it is durable.
    virtual int syncDirectory(const std::filesystem::path& path) = 0;
    virtual int unlink(const std::filesystem::path& path) = 0;
    // The whole of a regular file, without following a link and refusing one larger than
    // `maxBytes` (EFBIG); see RegularFile.
    virtual int readFile(const std::filesystem::path& path, size_t maxBytes,
                         std::string& contents) = 0;
    virtual int makeDirectory(const std::filesystem::path& path, mode_t mode) = 0;
    virtual int changeMode(const std::filesystem::path& path, mode_t mode) = 0;

    // The whole text, in as many write calls as it takes, again on EINTR; `written` counts
    // the bytes that went out, on a failure too (EIO when a call takes no bytes: a regular
    // file that takes none will not take them on a retry).
    int writeAll(int fd, std::string_view text, size_t& written);
};

} // namespace engine
