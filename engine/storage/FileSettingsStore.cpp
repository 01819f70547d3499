#include "engine/storage/FileSettingsStore.h"

#include "engine/base/HomeFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/RegularFile.h"
#include "engine/storage/SettingsJson.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace engine {
namespace {
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;
constexpr int kMaxTempNames = 100;
unsigned long long g_tempNumber = 0; // numbers the temporary files of this process

template <class Number> bool parsesWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

std::string describe(int error) {
    return std::generic_category().message(error);
}

template <class Call> int retryInterrupted(Call call) {
    int error = 0;
    do {
        error = call();
    } while (error == EINTR);
    return error;
}
} // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path dataDir,
                                     std::shared_ptr<FileSystemOps> ops)
    : m_ops(std::move(ops)), m_dir(std::move(dataDir)), m_file(m_dir / kFileName) {
    prepareDirectory();
    removeStaleTemps();
    load();
}

std::filesystem::path FileSettingsStore::defaultDataDir(std::string_view folderName) {
    return HomeFolder::xdgFolder("XDG_DATA_HOME", ".local/share", folderName);
}

// ---------------------------------------------------------------- folder and loading

void FileSettingsStore::prepareDirectory() {
    if (const int error = makeDirectories(m_dir)) {
        Log::error("Settings folder " + m_dir.string() + " cannot be created (" + describe(error) +
                   "); progress cannot be saved");
    }
}

// Only the folders made here are made private: an existing folder keeps its mode.
int FileSettingsStore::makeDirectories(const std::filesystem::path& path) {
    int error = m_ops->makeDirectory(path, kPrivateFolder);
    const std::filesystem::path parent = path.parent_path();
    if (error == ENOENT && !parent.empty() && parent != path) {
        error = makeDirectories(parent);
        if (error == 0) {
            error = m_ops->makeDirectory(path, kPrivateFolder);
        }
    }
    if (error == 0) {
        if (const int modeError = m_ops->changeMode(path, kPrivateFolder)) {
            Log::warning("Settings folder " + path.string() + " cannot be made private (" +
                         describe(modeError) + ")");
        }
    }
    return error == EEXIST ? 0 : error;
}

// Temporary files are named <file>.<process id>.<number>.tmp. One left by a process that
// no longer runs (killed in the middle of a save) is removed; those of running processes
// are theirs.
void FileSettingsStore::removeStaleTemps() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<pid_t> writer = tempWriter(name);
        if (writer && (*writer == ::getpid() || (::kill(*writer, 0) != 0 && errno == ESRCH))) {
            m_ops->unlink(entry.path()); // a link is removed itself, never its target
        }
    }
}

std::optional<pid_t> FileSettingsStore::tempWriter(std::string_view name) {
    const std::string_view prefix = std::string_view(kFileName);
    if (!name.starts_with(prefix) || !name.ends_with(".tmp") || name.size() < prefix.size() + 5 ||
        name[prefix.size()] != '.') {
        return std::nullopt;
    }
    const std::string_view middle =
        name.substr(prefix.size() + 1, name.size() - prefix.size() - 1 - 4); // <pid>.<number>
    const size_t dot = middle.find('.');
    pid_t pid = 0;
    unsigned long long number = 0;
    if (dot == std::string_view::npos || !parsesWhole(middle.substr(0, dot), pid) ||
        !parsesWhole(middle.substr(dot + 1), number) || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

std::filesystem::path FileSettingsStore::nextTempPath() {
    return m_dir / (std::string(kFileName) + "." + std::to_string(::getpid()) + "." +
                    std::to_string(++g_tempNumber) + ".tmp");
}

void FileSettingsStore::load() {
    std::string text;
    const int error = m_ops->readFile(m_file, kMaxFileBytes, text);
    if (error == ENOENT || error == ENOTDIR) {
        return; // first start
    }
    if (error == EFBIG) {
        m_unusable = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else if (error == ELOOP || error == RegularFile::kNotRegular) {
        m_unusable = "cannot be read: it " + RegularFile::describe(error);
    } else if (error != 0) {
        m_unusable = "cannot be read (" + describe(error) + ")";
    } else if (auto values = SettingsJson::parse(text, m_unusable)) {
        m_values = std::move(*values);
        return;
    }
    if (const int moveError = moveAside()) {
        Log::error("Settings file " + m_file.string() + " " + m_unusable +
                   " and cannot be moved aside (" + describe(moveError) +
                   "); starting from defaults, it is kept and moved aside before the next save");
    }
}

int FileSettingsStore::moveAside() {
    const std::string base = asideBase(m_file.string());
    int error = EEXIST;
    std::string aside;
    for (int n = 1; n <= kMaxAsideNames && error == EEXIST; ++n) {
        aside = asideName(base, n);
        error = m_ops->renameNoReplace(m_file, aside);
    }
    if (error == 0) {
        Log::warning("Settings file " + m_file.string() + " " + m_unusable + "; moved aside to " +
                     aside + ", starting from defaults");
    }
    if (error == 0 || error == ENOENT) { // gone meanwhile: nothing left to protect
        m_unusable.clear();
        return 0;
    }
    return error;
}

// ---------------------------------------------------------------- saving

bool FileSettingsStore::persist(const Values& values) {
    if (!m_unusable.empty()) {
        if (const int error = moveAside()) {
            return reportFailure("move the unusable " + m_file.string() + " aside", error);
        }
    }
    if (m_tooLargeAt == changes()) {
        return false; // the same values as the save refused for their size
    }
    const std::optional<std::string> text = fittingText(values);
    if (!text || !writeTemp(*text) || !replaceFile()) {
        return false;
    }
    reportSuccess();
    return true;
}

std::optional<std::string> FileSettingsStore::fittingText(const Values& values) {
    std::string text = SettingsJson::serialise(values);
    if (text.size() <= kMaxFileBytes) {
        return text;
    }
    const size_t indented = text.size();
    text = SettingsJson::serialise(values, SettingsJson::Form::Compact);
    if (text.size() <= kMaxFileBytes) {
        return text;
    }
    m_tooLargeAt = changes();
    if (!m_failing) {
        Log::error("Progress was not saved: the settings take " + std::to_string(text.size()) +
                   " bytes written compactly (" + std::to_string(indented) +
                   " indented), more than the " + std::to_string(kMaxFileBytes) +
                   " bytes the game reads at a start; " + m_file.string() +
                   " keeps the progress saved last and the game goes on from memory");
        m_failing = true;
    }
    return std::nullopt;
}

// A new file of its own for every save, made exclusively: nothing already at that name
// (a link, another save's file) is ever opened or truncated.
bool FileSettingsStore::writeTemp(std::string_view text) {
    int fd = -1;
    int error = EEXIST;
    for (int attempt = 0; attempt < kMaxTempNames && error == EEXIST; ++attempt) {
        m_temp = nextTempPath();
        error = m_ops->open(m_temp, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                            kPrivateFile, fd);
    }
    const std::string temp = m_temp.string();
    if (error) {
        m_temp.clear();
        return reportFailure("create " + temp, error);
    }
    size_t written = 0;
    if (const int writeError = m_ops->writeAll(fd, text, written)) {
        return abandonTemp(fd, "write " + temp, writeError);
    }
    if (const int syncError = retryInterrupted([&] { return m_ops->fsync(fd); })) {
        return abandonTemp(fd, "sync " + temp, syncError);
    }
    if (const int closeError = m_ops->close(fd)) {
        return abandonTemp(-1, "close " + temp, closeError);
    }
    return true;
}

bool FileSettingsStore::replaceFile() {
    if (const int error = m_ops->rename(m_temp, m_file)) {
        return abandonTemp(-1, "rename " + m_temp.string() + " to " + m_file.string(), error);
    }
    // Some file systems cannot sync a folder (EINVAL); the rename has happened there anyway.
    if (const int error = m_ops->syncDirectory(m_dir); error != 0 && error != EINVAL) {
        return reportFailure("sync folder " + m_dir.string(), error);
    }
    return true;
}

bool FileSettingsStore::abandonTemp(int fd, const std::string& action, int error) {
    if (fd >= 0) {
        m_ops->close(fd);
    }
    m_ops->unlink(m_temp); // a leftover is removed by the next start
    m_temp.clear();
    return reportFailure(action, error);
}

bool FileSettingsStore::reportFailure(const std::string& action, int error) {
    if (!m_failing) {
        Log::error("Progress was not saved (will retry): cannot " + action + ": " +
                   describe(error));
        m_failing = true;
    }
    return false;
}

void FileSettingsStore::reportSuccess() {
    if (m_failing) {
        Log::info("Progress saved to " + m_file.string() + " after earlier failures");
        m_failing = false;
    }
}

} // namespace engine
