#pragma once
// The log file of a run, <name>.log in a folder: while the object lives, every
// line of the engine's log (the lines captured before it opened first) is appended
// with its time and level. The file is private to the user and never reached through a
// link; a missing folder is made private. A file that cannot be opened is one warning
// and the game goes on without it; one that grew past its bound starts again empty. While
// the game runs the file stays within that bound: when the next line would pass it, the
// older half is dropped and the newest lines are kept. A line that comes again and again
// is written once, then counted ("last message repeated N times").
#include "engine/base/Log.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LogFile {
public:
    static constexpr long long kMaxBytes = 8LL * 1024 * 1024;
    // A repeating line's count is written at least after this many repeats.
    static constexpr unsigned long long kRepeatReport = 10000;

    // $XDG_STATE_HOME/<folder name> when that is an absolute path, otherwise
    // $HOME/.local/state/<folder name>.
    static std::filesystem::path defaultFolder(std::string_view folderName);

    // Opens <folder>/<name>.log and makes it the log's file, kept within maxBytes.
    LogFile(const std::filesystem::path& folder, std::string_view name,
            long long maxBytes = kMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    const std::filesystem::path& path() const { return m_path; }
    // Why the file could not be opened or written; empty while all is well.
    const std::string& failure() const { return m_failure; }

    // Appends the line; false only when this write failed, which closes the file.
    bool append(const LogLine& line);

private:
    int open();
    // Writes how often the last line came again, if it did.
    void reportRepeats();
    // Keeps the newest half of the file, from the start of a line, after a line saying so.
    void cut();
    // The most parts one write takes.
    static constexpr size_t kMostParts = 8;
    bool writeAll(std::initializer_list<std::string_view> parts);

    std::filesystem::path m_path;
    long long m_maxBytes;
    long long m_size = 0; // of the file as this object wrote it
    int m_fd = -1;
    std::string m_failure;
    std::optional<LogLevel> m_lastLevel; // of the line written last
    std::string m_lastText;
    unsigned long long m_repeats = 0; // of that line since it was written
};

} // namespace engine
