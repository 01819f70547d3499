/*
 * Makes a working folder marked with its owner's process id, deletes it on destruction, and sweeps
 * up folders whose owner has ended. Creation takes two steps, the folder and then its owner file,
 * and the sweep reads that file back to ask the system whether the process still exists. A folder
 * without a readable owner is kept, so one caught between the two steps is not taken for a
 * leftover.
 */
#include "app/balance/WorkFolder.h"

#include "engine/storage/PosixFileSystemOps.h"
#include "engine/storage/RegularFile.h"
#include "engine/storage/ReplacedFile.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ostream>
#include <string>
#include <system_error>

namespace app::balance {

namespace {

constexpr const char* kFallbackRoot = "/tmp";
constexpr size_t kMaxOwnerBytes = 32;
constexpr size_t kUniqueChars = 6; // the XXXXXX of mkdtemp

bool isFolder(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// crystalroad-report- and six letters or digits, as mkdtemp makes them.
bool workFolderName(std::string_view name) {
    if (!name.starts_with(WorkFolder::kPrefix) ||
        name.size() != WorkFolder::kPrefix.size() + kUniqueChars) {
        return false;
    }
    for (const char c : name.substr(WorkFolder::kPrefix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The owner written in the folder; 0 when there is none to read.
pid_t ownerOf(const std::filesystem::path& folder) {
    std::string text;
    if (engine::RegularFile::read(folder / WorkFolder::kOwnerFile, kMaxOwnerBytes, text) != 0) {
        return 0;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    // The number must fill the text or be followed by a newline: "1234\n" gives 1234, "12x" gives
    // 0. The end is compared first, so *end is not read past the text.
    const bool whole = error == std::errc{} && (end == text.data() + text.size() || *end == '\n');
    return whole && pid > 0 ? pid : 0;
}

} // namespace

std::unique_ptr<WorkFolder> WorkFolder::make(const std::filesystem::path& root, std::ostream& err) {
    std::string pattern = (root / (std::string(kPrefix) + "XXXXXX")).string();
    // mkdtemp overwrites the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        err << "cannot make a working folder in " << root.string() << " ("
            << std::generic_category().message(errno) << ")\n";
        return nullptr;
    }
    // From here the object owns the folder: if writing the owner fails below, its destructor
    // removes the folder again.
    std::unique_ptr<WorkFolder> folder(new WorkFolder(pattern));
    engine::PosixFileSystemOps ops;
    const std::string owner = std::to_string(::getpid()) + "\n";
    if (const auto failure =
            engine::ReplacedFile::write(ops, folder->path() / kOwnerFile, owner, 0600)) {
        err << "cannot " << failure->action << ": "
            << std::generic_category().message(failure->error) << "\n";
        return nullptr;
    }
    return folder;
}

WorkFolder::~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path WorkFolder::temporaryRoot(std::ostream& err) {
    const char* set = std::getenv("TMPDIR");
    if (!set || !*set) {
        return kFallbackRoot;
    }
    const std::filesystem::path root(set);
    if (root.is_absolute() && isFolder(root)) {
        return root;
    }
    err << "warning: TMPDIR (" << set << ") is not "
        << (root.is_absolute() ? "a folder" : "an absolute path") << "; working in "
        << kFallbackRoot << "\n";
    return kFallbackRoot;
}

void WorkFolder::removeStale(const std::filesystem::path& root) {
    std::error_code error;
    // A root that cannot be opened gives an end iterator, so the loop does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (stale(entry.path())) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

bool WorkFolder::stale(const std::filesystem::path& entry) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link with a fitting name is no folder here and
    // stays.
    if (!workFolderName(entry.filename().string()) || ::lstat(entry.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return false;
    }
    const pid_t owner = ownerOf(entry);
    // Signal 0 sends nothing and only checks that the process exists. ESRCH means it is gone;
    // EPERM means it runs under another user, so the folder is kept.
    return owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH;
}

} // namespace app::balance
