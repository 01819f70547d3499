/*
 * Tries its sources in turn and returns the first folder found, so the caller never gets an error.
 */
#include "engine/core/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

std::filesystem::path HomeFolder::path() {
    // A HOME that is set but empty counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    // Holds the strings that entry points to, so it must live until pw_dir has been copied into
    // the path.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return ".";
}

} // namespace engine
