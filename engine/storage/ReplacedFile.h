#pragma once
// A file written whole and put in place in one step: the text goes to a new temporary file
// beside it, made exclusively (nothing already at that name is opened, a link least of all),
// synced and renamed over the file's name, so that readers see the old file or the new one
// and a link at the name is replaced itself, never what it points to. The temporary files
// are named <file name>.<process id>.<number>.tmp; a failed write removes its own. A file
// written again and again keeps one ReplacedFile, whose paths keep their storage.
#include "engine/storage/FileSystemOps.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ReplacedFile {
public:
    // The step that failed, with its path ("rename A to B"), and its errno.
    struct Failure {
        std::string action;
        int error = 0;
    };

    explicit ReplacedFile(std::filesystem::path file);

    // Empty when the file now holds the text; `mode` is the new file's (before the umask).
    std::optional<Failure> write(FileSystemOps& ops, std::string_view text, mode_t mode);
    // One write of a file written once.
    static std::optional<Failure> write(FileSystemOps& ops, const std::filesystem::path& file,
                                        std::string_view text, mode_t mode);
    // The process that wrote a temporary file of that name for a file named `fileName`;
    // empty when it is not one.
    static std::optional<pid_t> tempWriter(std::string_view fileName, std::string_view name);

private:
    // The next temporary file's name in m_temp.
    void nextTempPath();
    // A new file of its own at m_temp, made exclusively: nothing already at that name (a
    // link, another writer's file) is ever opened or truncated.
    std::optional<Failure> createTemp(FileSystemOps& ops, mode_t mode, int& fd);

    std::filesystem::path m_file;
    std::filesystem::path m_dir; // synced after the rename
    std::filesystem::path m_temp;
};

} // namespace engine
