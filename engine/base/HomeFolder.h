#pragma once
// The user's home folder, under which the game's data and state folders live: $HOME when it
// is an absolute path (a relative one would put them under whatever folder the game was
// started in), else the password database's entry, else the working directory (a user
// without any home keeps the files next to the game); the game's folder under an XDG base
// folder; and making private folders.
#include <filesystem>
#include <string_view>

namespace engine {

class HomeFolder {
public:
    HomeFolder() = delete;
    static std::filesystem::path path();
    // The folder of that name under the XDG base folder the variable names when it holds an
    // absolute path (relative ones are invalid and ignored, as the XDG rules say), else
    // under `fallback` in the home folder.
    static std::filesystem::path xdgFolder(const char* variable,
                                           const std::filesystem::path& fallback,
                                           std::string_view folderName);
    // Makes the folder and its missing parents, 0700 (whatever the umask takes away); a
    // folder that exists keeps its mode. 0 or the errno.
    static int makePrivateFolders(const std::filesystem::path& path);
};

} // namespace engine
