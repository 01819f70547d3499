#include "engine/storage/ReplacedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace engine {
namespace {
constexpr int kMaxTempNames = 100;
unsigned long long g_tempNumber = 0; // numbers the temporary files of this process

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

std::filesystem::path nextTempPath(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += "." + std::to_string(::getpid()) + "." + std::to_string(++g_tempNumber) + ".tmp";
    return temp;
}

// Closes and removes the temporary file of a failed write.
ReplacedFile::Failure abandon(FileSystemOps& ops, int fd, const std::filesystem::path& temp,
                              std::string action, int error) {
    if (fd >= 0) {
        ops.close(fd);
    }
    ops.unlink(temp); // a leftover of a killed writer is its owner's to remove
    return {std::move(action), error};
}

// A new file of its own, made exclusively: nothing already at that name (a link, another
// writer's file) is ever opened or truncated.
std::optional<ReplacedFile::Failure> createTemp(FileSystemOps& ops,
                                                const std::filesystem::path& file, mode_t mode,
                                                std::filesystem::path& temp, int& fd) {
    int error = EEXIST;
    for (int attempt = 0; attempt < kMaxTempNames && error == EEXIST; ++attempt) {
        temp = nextTempPath(file);
        error = ops.open(temp, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode, fd);
    }
    if (error) {
        return ReplacedFile::Failure{"create " + temp.string(), error};
    }
    return std::nullopt;
}
} // namespace

std::optional<ReplacedFile::Failure> ReplacedFile::write(FileSystemOps& ops,
                                                         const std::filesystem::path& file,
                                                         std::string_view text, mode_t mode) {
    std::filesystem::path temp;
    int fd = -1;
    if (auto failure = createTemp(ops, file, mode, temp, fd)) {
        return failure;
    }
    size_t written = 0;
    if (const int error = ops.writeAll(fd, text, written)) {
        return abandon(ops, fd, temp, "write " + temp.string(), error);
    }
    if (const int error = retryInterrupted([&] { return ops.fsync(fd); })) {
        return abandon(ops, fd, temp, "sync " + temp.string(), error);
    }
    if (const int error = ops.close(fd)) {
        return abandon(ops, -1, temp, "close " + temp.string(), error);
    }
    if (const int error = ops.rename(temp, file)) {
        return abandon(ops, -1, temp, "rename " + temp.string() + " to " + file.string(), error);
    }
    // Some file systems cannot sync a folder (EINVAL); the rename has happened there anyway.
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    if (const int error = ops.syncDirectory(dir); error != 0 && error != EINVAL) {
        return Failure{"sync folder " + dir.string(), error};
    }
    return std::nullopt;
}

std::optional<pid_t> ReplacedFile::tempWriter(std::string_view fileName, std::string_view name) {
    if (!name.starts_with(fileName) || !name.ends_with(".tmp") ||
        name.size() < fileName.size() + 5 || name[fileName.size()] != '.') {
        return std::nullopt;
    }
    const std::string_view middle =
        name.substr(fileName.size() + 1, name.size() - fileName.size() - 1 - 4); // <pid>.<number>
    const size_t dot = middle.find('.');
    pid_t pid = 0;
    unsigned long long number = 0;
    if (dot == std::string_view::npos || !parsesWhole(middle.substr(0, dot), pid) ||
        !parsesWhole(middle.substr(dot + 1), number) || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

} // namespace engine
