/*
 * Replaces a file as a whole by writing a temporary one beside it and renaming that over the
 * target. write() runs the steps in a fixed order: create, write, sync, close, rename, sync the
 * folder. A failure before the rename goes through abandon(), which removes the temporary file and
 * leaves the target untouched. The process id in the temporary name lets tempWriter() tell later
 * whose leftover it is.
 */
#include "engine/storage/ReplacedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace engine {
namespace {
constexpr int kMaxTempNames = 100;
unsigned long long g_tempNumber = 0; // numbers the temporary files of this process

// The whole text must be the number: "12" passes, while "12x", an empty text and a value too large
// for the type do not.
template <class Number> bool parsesWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

template <class Call> int retryInterrupted(Call call) {
    int error = 0;
    do {
        error = call();
    } while (error == EINTR);
    return error;
}

// Closes and removes the temporary file of a failed write.
ReplacedFile::Failure abandon(FileSystemOps& ops, int fd, const std::filesystem::path& temp,
                              std::string action, int error) {
    // A negative fd means there is nothing left to close.
    if (fd >= 0) {
        ops.close(fd);
    }
    ops.unlink(temp); // a leftover of a killed writer is its owner's to remove
    return {std::move(action), error};
}
} // namespace

ReplacedFile::ReplacedFile(std::filesystem::path file)
    : m_file(std::move(file)), m_dir(m_file.has_parent_path() ? m_file.parent_path() : ".") {}

// <file>.<process id>.<number>.tmp, built in place so that the path keeps its storage.
void ReplacedFile::nextTempPath() {
    char suffix[64];
    const int length = std::snprintf(suffix, sizeof suffix, ".%lld.%llu.tmp",
                                     static_cast<long long>(::getpid()), ++g_tempNumber);
    m_temp = m_file;
    m_temp += std::string_view(suffix, static_cast<size_t>(length));
}

std::optional<ReplacedFile::Failure> ReplacedFile::createTemp(FileSystemOps& ops, mode_t mode,
                                                              int& fd) {
    int error = EEXIST;
    // O_EXCL refuses a name that exists, perhaps left by an earlier process with the same id, and
    // the next attempt takes the next number. Other errors end the loop at once.
    for (int attempt = 0; attempt < kMaxTempNames && error == EEXIST; ++attempt) {
        nextTempPath();
        error = ops.open(m_temp, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode, fd);
    }
    if (error) {
        return Failure{"create " + m_temp.string(), error};
    }
    return std::nullopt;
}

std::optional<ReplacedFile::Failure> ReplacedFile::write(FileSystemOps& ops,
                                                         const std::filesystem::path& file,
                                                         std::string_view text, mode_t mode) {
    return ReplacedFile(file).write(ops, text, mode);
}

std::optional<ReplacedFile::Failure> ReplacedFile::write(FileSystemOps& ops, std::string_view text,
                                                         mode_t mode) {
    int fd = -1;
    if (auto failure = createTemp(ops, mode, fd)) {
        return failure;
    }
    size_t written = 0;
    if (const int error = ops.writeAll(fd, text, written)) {
        return abandon(ops, fd, m_temp, "write " + m_temp.string(), error);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on a file with missing contents.
    if (const int error = retryInterrupted([&] { return ops.fsync(fd); })) {
        return abandon(ops, fd, m_temp, "sync " + m_temp.string(), error);
    }
    if (const int error = ops.close(fd)) {
        // The descriptor is released even when close fails, so -1 keeps abandon() from closing it
        // a second time.
        return abandon(ops, -1, m_temp, "close " + m_temp.string(), error);
    }
    if (const int error = ops.rename(m_temp, m_file)) {
        return abandon(ops, -1, m_temp, "rename " + m_temp.string() + " to " + m_file.string(),
                       error);
    }
    // Some file systems cannot sync a folder (EINVAL); the rename has happened there anyway.
    if (const int error = ops.syncDirectory(m_dir); error != 0 && error != EINVAL) {
        // The new file is already in place here, so there is no temporary file to remove; the
        // failure only says that the rename may not survive a crash.
        return Failure{"sync folder " + m_dir.string(), error};
    }
    return std::nullopt;
}

std::optional<pid_t> ReplacedFile::tempWriter(std::string_view fileName, std::string_view name) {
    // The length test keeps the dot after the file name apart from the one in ".tmp". For
    // "settings.json.tmp", 17 characters against the 18 needed, the length of the middle part
    // would otherwise drop below zero and wrap around.
    if (!name.starts_with(fileName) || !name.ends_with(".tmp") ||
        name.size() < fileName.size() + 5 || name[fileName.size()] != '.') {
        return std::nullopt;
    }
    const std::string_view middle =
        name.substr(fileName.size() + 1, name.size() - fileName.size() - 1 - 4); // <pid>.<number>
    // "settings.json.4321.1.tmp" has the middle "4321.1", split at its first dot into process 4321
    // and number 1. A further dot would stay in the number and make it fail to parse.
    const size_t dot = middle.find('.');
    pid_t pid = 0;
    unsigned long long number = 0;
    // Zero and negative ids are refused because kill(), to which the settings store passes the
    // result, takes them as process groups.
    if (dot == std::string_view::npos || !parsesWhole(middle.substr(0, dot), pid) ||
        !parsesWhole(middle.substr(dot + 1), number) || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

} // namespace engine
