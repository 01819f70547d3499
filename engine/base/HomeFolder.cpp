/*
 * Looks up base folders from the environment first, with fallbacks behind it, and creates folder
 * chains by recursing towards the root.
 */
#include "engine/base/HomeFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace engine {

std::filesystem::path HomeFolder::path() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return home;
    }
    // The entry's strings are stored in this buffer, so pw_dir is valid only while it lives; the
    // returned path holds a copy.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return ".";
}

std::filesystem::path HomeFolder::xdgFolder(const char* variable,
                                            const std::filesystem::path& fallback,
                                            std::string_view folderName) {
    if (const char* base = std::getenv(variable); base && base[0] == '/') {
        return std::filesystem::path(base) / folderName;
    }
    return path() / fallback / folderName;
}

int HomeFolder::makePrivateFolders(const std::filesystem::path& folder) {
    constexpr mode_t kPrivateFolder = 0700;
    int error = ::mkdir(folder.c_str(), kPrivateFolder) == 0 ? 0 : errno;
    const std::filesystem::path parent = folder.parent_path();
    // Only a missing parent leads to recursion. With just /h present, /h/a/b fails with ENOENT,
    // /h/a is made, then b is tried again. The parent checks stop it at the root or at a relative
    // path's first part.
    if (error == ENOENT && !parent.empty() && parent != folder) {
        error = makePrivateFolders(parent);
        if (error == 0) {
            error = ::mkdir(folder.c_str(), kPrivateFolder) == 0 ? 0 : errno;
        }
    }
    // The umask may have reduced mkdir's mode. EEXIST skips this step and counts as success below.
    if (error == 0) {
        ::chmod(folder.c_str(), kPrivateFolder);
    }
    return error == EEXIST ? 0 : error;
}

} // namespace engine
