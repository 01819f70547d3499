#include "engine/storage/FileSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsJson.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {
namespace {
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;
constexpr int kMaxAsideNames = 1000;

std::string describe(int error) {
    return std::generic_category().message(error);
}

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return "."; // no home at all: keep the data next to the working directory
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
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
    : m_ops(std::move(ops)), m_dir(std::move(dataDir)), m_file(m_dir / "settings.json"),
      m_temp(m_dir / "settings.json.tmp") {
    prepareDirectory();
    load();
}

std::filesystem::path FileSettingsStore::defaultDataDir() {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "crystalroad";
    }
    return homeDir() / ".local" / "share" / "crystalroad";
}

// ---------------------------------------------------------------- folder and loading

void FileSettingsStore::prepareDirectory() {
    if (const int error = makeDirectories(m_dir)) {
        Log::error("Settings folder " + m_dir.string() + " cannot be created (" + describe(error) +
                   "); progress cannot be saved");
        return;
    }
    if (const int error = m_ops->changeMode(m_dir, kPrivateFolder)) {
        Log::warning("Settings folder " + m_dir.string() + " cannot be made private (" +
                     describe(error) + ")");
    }
}

int FileSettingsStore::makeDirectories(const std::filesystem::path& path) {
    int error = m_ops->makeDirectory(path, kPrivateFolder);
    const std::filesystem::path parent = path.parent_path();
    if (error == ENOENT && !parent.empty() && parent != path) {
        error = makeDirectories(parent);
        if (error == 0) {
            error = m_ops->makeDirectory(path, kPrivateFolder);
        }
    }
    return error == EEXIST ? 0 : error;
}

void FileSettingsStore::load() {
    std::string text;
    const int error = m_ops->readFile(m_file, text);
    if (error == ENOENT || error == ENOTDIR) {
        return; // first start
    }
    if (error != 0) {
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
    const std::string base = m_file.string() + ".corrupt-" + utcStamp();
    int error = EEXIST;
    std::string aside;
    for (int n = 1; n <= kMaxAsideNames && error == EEXIST; ++n) {
        aside = n == 1 ? base : base + "-" + std::to_string(n);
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
    if (!writeTemp(SettingsJson::serialise(values)) || !replaceFile()) {
        return false;
    }
    reportSuccess();
    return true;
}

bool FileSettingsStore::writeTemp(std::string_view text) {
    const std::string temp = m_temp.string();
    int fd = -1;
    if (const int error =
            m_ops->open(m_temp, O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, kPrivateFile, fd)) {
        return abandonTemp(-1, "create " + temp, error);
    }
    if (const int error = writeAll(fd, text)) {
        return abandonTemp(fd, "write " + temp, error);
    }
    if (const int error = retryInterrupted([&] { return m_ops->fsync(fd); })) {
        return abandonTemp(fd, "sync " + temp, error);
    }
    if (const int error = m_ops->close(fd)) {
        return abandonTemp(-1, "close " + temp, error);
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

int FileSettingsStore::writeAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        size_t written = 0;
        const int error = m_ops->write(fd, text.data() + done, text.size() - done, written);
        if (error == EINTR) {
            continue;
        }
        if (error != 0) {
            return error;
        }
        if (written == 0) {
            return EIO; // a regular file that takes no bytes will not take them on a retry
        }
        done += written;
    }
    return 0;
}

bool FileSettingsStore::abandonTemp(int fd, const std::string& action, int error) {
    if (fd >= 0) {
        m_ops->close(fd);
    }
    m_ops->unlink(m_temp); // a leftover is truncated by the next save anyway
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
