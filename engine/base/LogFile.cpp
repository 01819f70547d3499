#include "engine/base/LogFile.h"

#include "engine/base/HomeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

constexpr mode_t kPrivateFile = 0600;
// Not an errno (those are positive): the path names something else than a regular file.
constexpr int kNotRegular = -1;

std::string describe(int error) {
    if (error == ELOOP) {
        return "it is a symbolic link, which is not followed";
    }
    if (error == kNotRegular) {
        return "it is not a regular file";
    }
    return std::generic_category().message(error);
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    default:
        return "error";
    }
}

// The wall-clock time in UTC, in the form: format, with milliseconds when asked, written
// into text.
std::string_view utcNow(std::array<char, 40>& text, const char* format, bool millis) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    size_t length = std::strftime(text.data(), text.size(), format, &parts);
    if (millis) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
        length += static_cast<size_t>(std::snprintf(text.data() + length, text.size() - length,
                                                    ".%03d", static_cast<int>(ms.count())));
    }
    return {text.data(), length};
}

} // namespace

std::filesystem::path LogFile::defaultFolder(std::string_view folderName) {
    return HomeFolder::xdgFolder("XDG_STATE_HOME", ".local/state", folderName);
}

LogFile::LogFile(const std::filesystem::path& folder, std::string_view name, long long maxBytes)
    : m_path(folder / (std::string(name) + ".log")), m_maxBytes(maxBytes) {
    int error = HomeFolder::makePrivateFolders(folder);
    if (error == 0) {
        error = open();
    }
    if (error != 0) {
        m_failure = describe(error);
    } else {
        std::array<char, 40> stamp{};
        const std::string pid = std::to_string(::getpid());
        writeAll({"--- log opened ", utcNow(stamp, "%Y-%m-%dT%H:%M:%SZ", false), " by process ",
                  pid, "\n"});
    }
    if (!isOpen()) {
        Log::warning("log file " + m_path.string() + " cannot be opened (" + m_failure +
                     "); the game goes on without it");
        return;
    }
    Log::setFile(this);
}

LogFile::~LogFile() {
    if (Log::file() == this) {
        Log::setFile(nullptr);
    }
    reportRepeats();
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// Never through a link and never a FIFO or device: a reader-less FIFO would block the
// start, a device would take the lines anywhere.
int LogFile::open() {
    m_fd = ::open(m_path.c_str(),
                  O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                  kPrivateFile);
    if (m_fd < 0) {
        return errno;
    }
    struct stat info {};
    int error = ::fstat(m_fd, &info) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(info.st_mode)) {
        error = kNotRegular;
    }
    m_size = info.st_size;
    if (error == 0 && info.st_size > m_maxBytes) {
        error = ::ftruncate(m_fd, 0) == 0 ? 0 : errno;
        m_size = 0;
    }
    if (error != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    return error;
}

bool LogFile::append(const LogLine& line) {
    if (m_fd < 0) {
        return true;
    }
    if (line.level == m_lastLevel && line.text == m_lastText) {
        if (++m_repeats == kRepeatReport) {
            reportRepeats();
        }
        return m_fd >= 0;
    }
    reportRepeats();
    m_lastLevel = line.level;
    m_lastText.assign(line.text);
    std::array<char, 40> stamp{};
    return writeAll(
        {utcNow(stamp, "%H:%M:%S", true), " ", levelName(line.level), ": ", line.text, "\n"});
}

void LogFile::reportRepeats() {
    if (m_repeats == 0 || m_fd < 0) {
        return;
    }
    std::array<char, 40> stamp{};
    const std::string count = std::to_string(m_repeats);
    m_repeats = 0;
    writeAll({utcNow(stamp, "%H:%M:%S", true), " ", levelName(*m_lastLevel),
              ": last message repeated ", count, " times\n"});
}

// The file is emptied and the kept lines written again: a reader or a crash in between
// sees it shorter, never torn within a line. Its size is asked again, since another game
// may append to the same file.
void LogFile::cut() {
    struct stat info {};
    if (::fstat(m_fd, &info) == 0) {
        m_size = info.st_size;
    }
    const long long keep = std::min(m_size, m_maxBytes / 2);
    std::string tail(static_cast<size_t>(keep), '\0');
    const ssize_t got = keep > 0 ? ::pread(m_fd, tail.data(), tail.size(), m_size - keep) : 0;
    tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
    const size_t lineStart = tail.find('\n');
    tail.erase(0, lineStart == std::string::npos ? tail.size() : lineStart + 1);
    if (::ftruncate(m_fd, 0) != 0) {
        return; // the next write reports the trouble, if any
    }
    m_size = 0;
    std::array<char, 40> stamp{};
    writeAll({"--- log cut ", utcNow(stamp, "%Y-%m-%dT%H:%M:%SZ", false),
              ": older lines dropped to keep it within ", std::to_string(m_maxBytes), " bytes\n",
              tail});
}

// One write of all the parts (a line of the log is never interleaved with another
// process's), taken up again after a short write; nothing is copied.
bool LogFile::writeAll(std::initializer_list<std::string_view> parts) {
    if (parts.size() > kMostParts) {
        throw std::logic_error("a log file write takes at most 8 parts");
    }
    std::array<iovec, kMostParts> pieces{};
    size_t count = 0;
    long long bytes = 0;
    for (std::string_view part : parts) {
        pieces[count++] = {const_cast<char*>(part.data()), part.size()};
        bytes += static_cast<long long>(part.size());
    }
    if (m_size + bytes > m_maxBytes && m_size > 0) {
        cut();
        if (m_fd < 0) {
            return false;
        }
    }
    size_t first = 0;
    while (first < count) {
        const ssize_t n = ::writev(m_fd, &pieces[first], static_cast<int>(count - first));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_failure = n < 0 ? describe(errno) : "nothing written";
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        m_size += n;
        size_t done = static_cast<size_t>(n);
        while (first < count && done >= pieces[first].iov_len) {
            done -= pieces[first++].iov_len;
        }
        if (first < count) {
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + done;
            pieces[first].iov_len -= done;
        }
    }
    return true;
}

} // namespace engine
