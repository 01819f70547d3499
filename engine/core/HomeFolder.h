#pragma once
// The user's home folder, under which the game's data and state folders live: $HOME, else
// the password database's entry, else the working directory (a user without any home keeps
// the files next to the game).
#include <filesystem>

namespace engine {

class HomeFolder {
public:
    HomeFolder() = delete;
    static std::filesystem::path path();
};

} // namespace engine
