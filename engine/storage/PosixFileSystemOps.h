/*
 * Binds the FileSystemOps interface to the operating system. The class has no data members, so an
 * instance can be made on the spot for one read, as RegularFile::read does, or shared, as the
 * settings store does by default.
 */
#pragma once
// The real file operations: thin wrappers over the POSIX calls.
#include "engine/storage/FileSystemOps.h"

namespace engine {

class PosixFileSystemOps : public FileSystemOps {
public:
    int open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) override;
    int write(int fd, const char* data, size_t size, size_t& written) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    // Needs both paths on one file system, for the rename as for its hard link fallback.
    int renameNoReplace(const std::filesystem::path& from,
                        const std::filesystem::path& to) override;
    int syncDirectory(const std::filesystem::path& path) override;
    int unlink(const std::filesystem::path& path) override;
    int readFile(const std::filesystem::path& path, size_t maxBytes,
                 std::string& contents) override;
    int makeDirectory(const std::filesystem::path& path, mode_t mode) override;
    int changeMode(const std::filesystem::path& path, mode_t mode) override;
};

} // namespace engine
