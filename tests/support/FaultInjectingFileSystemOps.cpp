/*
 * Operations first ask injected, which logs the name, counts the call and hands back a planned
 * error or 0; on 0 the result is that of the real operation. Failures are planned by operation
 * number or by name, and a plan is used up by the one failure it causes. The outputs fd, written
 * and contents are reset before the check, so a failed call leaves no stale value in them.
 */
#include "tests/support/FaultInjectingFileSystemOps.h"

#include <algorithm>

namespace testing_support {

void FaultInjectingFileSystemOps::failOperation(size_t nth, int error) {
    // The key is the running number: after 3 operations, failOperation(2, error) stores 5, so the
    // next call passes and the one after it fails. Planning the same number again replaces the
    // error.
    m_failAt[m_performed + nth] = error;
}

void FaultInjectingFileSystemOps::failNext(std::string_view name, int error) {
    // Plans for one name add up: two calls for "write" make the next two writes fail.
    m_failNamed.emplace(std::string(name), error);
}

int FaultInjectingFileSystemOps::injected(std::string_view name) {
    m_operations.emplace_back(name);
    // Counted before the lookup, so the first operation is number 1. clearOperations empties the
    // log but leaves this count alone.
    ++m_performed;
    // The numbered plan goes first; a named plan that also matches stays for the next operation of
    // that name.
    if (auto it = m_failAt.find(m_performed); it != m_failAt.end()) {
        const int error = it->second;
        m_failAt.erase(it);
        return error;
    }
    if (auto it = m_failNamed.find(name); it != m_failNamed.end()) {
        const int error = it->second;
        m_failNamed.erase(it);
        return error;
    }
    return 0;
}

int FaultInjectingFileSystemOps::open(const std::filesystem::path& path, int flags, mode_t mode,
                                      int& fd) {
    fd = -1;
    const int error = injected("open");
    return error ? error : m_real.open(path, flags, mode, fd);
}

int FaultInjectingFileSystemOps::write(int fd, const char* data, size_t size, size_t& written) {
    written = 0;
    const int error = injected("write");
    // With a limit of 4, a 10-byte write passes on 4 bytes, and the caller has to send the rest.
    const size_t chunk = m_writeLimit ? std::min(size, m_writeLimit) : size;
    return error ? error : m_real.write(fd, data, chunk, written);
}

int FaultInjectingFileSystemOps::fsync(int fd) {
    const int error = injected("fsync");
    return error ? error : m_real.fsync(fd);
}

int FaultInjectingFileSystemOps::close(int fd) {
    const int error = injected("close");
    const int realError = m_real.close(fd);
    return error ? error : realError;
}

int FaultInjectingFileSystemOps::rename(const std::filesystem::path& from,
                                        const std::filesystem::path& to) {
    const int error = injected("rename");
    return error ? error : m_real.rename(from, to);
}

int FaultInjectingFileSystemOps::renameNoReplace(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) {
    const int error = injected("renameNoReplace");
    return error ? error : m_real.renameNoReplace(from, to);
}

int FaultInjectingFileSystemOps::syncDirectory(const std::filesystem::path& path) {
    const int error = injected("syncDirectory");
    return error ? error : m_real.syncDirectory(path);
}

int FaultInjectingFileSystemOps::unlink(const std::filesystem::path& path) {
    const int error = injected("unlink");
    return error ? error : m_real.unlink(path);
}

int FaultInjectingFileSystemOps::readFile(const std::filesystem::path& path, size_t maxBytes,
                                          std::string& contents) {
    contents.clear();
    const int error = injected("readFile");
    return error ? error : m_real.readFile(path, maxBytes, contents);
}

int FaultInjectingFileSystemOps::makeDirectory(const std::filesystem::path& path, mode_t mode) {
    const int error = injected("makeDirectory");
    return error ? error : m_real.makeDirectory(path, mode);
}

int FaultInjectingFileSystemOps::changeMode(const std::filesystem::path& path, mode_t mode) {
    const int error = injected("changeMode");
    return error ? error : m_real.changeMode(path, mode);
}

} // namespace testing_support
