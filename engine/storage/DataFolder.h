#pragma once
// The folder a running game keeps its files in, owned by one game at a time. Claiming it
// makes the folder when it is missing (private to the user) and refuses a path that is not
// a folder, a folder the user made read-only or one on a read-only mount; an existing
// folder keeps its mode, with a warning when other users can reach into it. The claim is an
// advisory lock on the lock file in the folder (<name>.lock), which records the owner's
// process id for people to read; it lasts as long as the object. A refused claim names the process
// that holds the lock at that moment, as the kernel tells it (or says it cannot tell), and has
// touched nothing in the folder.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    static std::string lockFileName(std::string_view name) { return std::string(name) + ".lock"; }

    // The claimed folder, or null with what stands in the way in `problem`.
    static std::unique_ptr<DataFolder> claim(const std::filesystem::path& dir,
                                             std::string_view name, std::string& problem);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    DataFolder(std::filesystem::path path, int lockFd);
    // Empty when the folder can be used as it is or was made.
    static std::string prepare(const std::filesystem::path& dir);
    // The lock file's descriptor with the lock held, or -1 with `problem` set.
    static int lock(const std::filesystem::path& dir, std::string_view name, std::string& problem);
    static int takeLock(int fd, std::optional<pid_t>& holder);

    std::filesystem::path m_path;
    int m_lockFd;
};

} // namespace engine
