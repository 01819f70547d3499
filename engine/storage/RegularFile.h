#pragma once
// The files the game reads and writes are plain files: a symbolic link is never followed,
// and a FIFO or a device is refused, so that opening never blocks and reading never runs
// on without end. Reads stop at a size limit.
#include "engine/storage/FileSystemOps.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class RegularFile {
public:
    // The error of a path that names something other than a regular file.
    static constexpr int kNotRegular = ENODEV;

    // Opens with O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC added to `flags`; 0, ELOOP for a
    // link, kNotRegular for anything else that is not a regular file, or the errno.
    static int open(FileSystemOps& ops, const std::filesystem::path& path, int flags, mode_t mode,
                    int& fd);
    // What is at the path, without following a link: 0 for nothing or a regular file (a
    // name that can be written), ELOOP for a link, kNotRegular for anything else, or the
    // errno of looking.
    static int check(const std::filesystem::path& path);
    // The whole file, opened as above; EFBIG when it holds more than `maxBytes`.
    static int read(const std::filesystem::path& path, size_t maxBytes, std::string& contents);
    // What is wrong with the file, in words that follow its name ("is a symbolic link").
    static std::string describe(int error);
};

} // namespace engine
