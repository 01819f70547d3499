/*
 * Keeps the settings in step with one JSON file. Construction makes the folder, clears leftover
 * temporary files and loads the file; after that persist() does each save, choosing a text form in
 * fitText() and handing it to ReplacedFile. Two members carry trouble from one call to the next:
 * m_unusable holds the reason while a bad file still sits at the settings path, and m_failing
 * limits a run of failed saves to one logged error.
 */
#include "engine/storage/FileSettingsStore.h"

#include "engine/base/HomeFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/RegularFile.h"
#include "engine/storage/ReplacedFile.h"
#include "engine/storage/SettingsJson.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

std::string describe(int error) {
    return std::generic_category().message(error);
}
} // namespace

// Members are initialised in the order the header declares them, which matters here: m_file is
// built from m_dir, and m_replaced from m_file.
FileSettingsStore::FileSettingsStore(std::filesystem::path dataDir,
                                     std::shared_ptr<FileSystemOps> ops)
    : m_ops(std::move(ops)), m_dir(std::move(dataDir)), m_file(m_dir / kFileName),
      m_replaced(m_file) {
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
    // ENOENT means that a parent is missing, so the parents are made first and this folder is
    // tried once more. The comparison with the parent ends the climb at the root, which is its own
    // parent.
    if (error == ENOENT && !parent.empty() && parent != path) {
        error = makeDirectories(parent);
        if (error == 0) {
            error = m_ops->makeDirectory(path, kPrivateFolder);
        }
    }
    if (error == 0) {
        // The umask can take bits away from the mode given to mkdir, so the mode is set again
        // here. Failing to do so is only a warning, since the folder exists and can be used.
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
        // Signal 0 only asks whether the process exists; EPERM would mean it runs under another
        // user, so ESRCH alone counts as gone. This store has written nothing yet, so a name with
        // its own process id is taken as left by an earlier process that had the same number.
        if (writer && (*writer == ::getpid() || (::kill(*writer, 0) != 0 && errno == ESRCH))) {
            m_ops->unlink(entry.path()); // a link is removed itself, never its target
        }
    }
}

std::optional<pid_t> FileSettingsStore::tempWriter(std::string_view name) {
    return ReplacedFile::tempWriter(kFileName, name);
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
    // A reason left in m_unusable is what makes persist() try the move again, so each path that
    // reaches this point needs a text there.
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
    // Only a name already taken leads to the next number; another error ends the search at once.
    // When all the names are taken, EEXIST is returned and the file stays where it is.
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
    // The rename that ends a save would replace the unusable file, so it must be out of the way
    // first; until it can be moved, nothing is written.
    if (!m_unusable.empty()) {
        if (const int error = moveAside()) {
            return reportFailure("move the unusable " + m_file.string() + " aside", error);
        }
    }
    if (m_tooLargeAt == changes()) {
        return false; // the same values as the save refused for their size
    }
    if (!fitText(values)) {
        return false;
    }
    if (const auto failure = m_replaced.write(*m_ops, m_text, kPrivateFile)) {
        return reportFailure(failure->action, failure->error);
    }
    reportSuccess();
    return true;
}

bool FileSettingsStore::fitText(const Values& values) {
    SettingsJson::serialiseInto(values, m_text);
    // The limit itself is allowed, as it is when reading: 4194304 bytes pass, 4194305 do not.
    if (m_text.size() <= kMaxFileBytes) {
        return true;
    }
    const size_t indented = m_text.size();
    SettingsJson::serialiseInto(values, m_text, SettingsJson::Form::Compact);
    if (m_text.size() <= kMaxFileBytes) {
        return true;
    }
    // With the change count kept, persist() can refuse the same values again without serialising
    // them.
    m_tooLargeAt = changes();
    if (!m_failing) {
        Log::error("Progress was not saved: the settings take " + std::to_string(m_text.size()) +
                   " bytes written compactly (" + std::to_string(indented) +
                   " indented), more than the " + std::to_string(kMaxFileBytes) +
                   " bytes the game reads at a start; " + m_file.string() +
                   " keeps the progress saved last and the game goes on from memory");
        m_failing = true;
    }
    return false;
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
