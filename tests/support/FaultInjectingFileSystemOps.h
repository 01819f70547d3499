#pragma once
// A test double over the real file operations that makes chosen operations fail, to show
// how storage code behaves when any single step of its work goes wrong. A failing
// operation has no effect, except close, which releases the descriptor as close(2) does.
// It records the names of the operations performed ("open", "write", "fsync", "close",
// "rename", "renameNoReplace", "syncDirectory", "unlink", "readFile", "makeDirectory",
// "changeMode").
#include "engine/storage/PosixFileSystemOps.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class FaultInjectingFileSystemOps : public engine::FileSystemOps {
public:
    // The nth operation from now on (1 = the next one) fails with `error`.
    void failOperation(size_t nth, int error);
    // The next operation of that name fails with `error`.
    void failNext(std::string_view name, int error);
    // Each write call takes at most this many bytes (0: no limit), as short writes do.
    void limitWriteSize(size_t bytes) { m_writeLimit = bytes; }

    const std::vector<std::string>& operations() const { return m_operations; }
    void clearOperations() { m_operations.clear(); }

    int open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) override;
    int write(int fd, const char* data, size_t size, size_t& written) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int renameNoReplace(const std::filesystem::path& from,
                        const std::filesystem::path& to) override;
    int syncDirectory(const std::filesystem::path& path) override;
    int unlink(const std::filesystem::path& path) override;
    int readFile(const std::filesystem::path& path, size_t maxBytes,
                 std::string& contents) override;
    int makeDirectory(const std::filesystem::path& path, mode_t mode) override;
    int changeMode(const std::filesystem::path& path, mode_t mode) override;

private:
    // Records the operation; the error to inject, or 0 to let it run.
    int injected(std::string_view name);

    engine::PosixFileSystemOps m_real;
    std::vector<std::string> m_operations;
    std::map<size_t, int> m_failAt;                           // operation number -> error
    std::multimap<std::string, int, std::less<>> m_failNamed; // name -> error
    size_t m_performed = 0;
    size_t m_writeLimit = 0;
};

} // namespace testing_support
