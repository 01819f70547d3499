/*
 * Sends each line, under one mutex, to the capture, then to the open log file, then to the
 * terminal if it is to be shown there. The public writers all end in write, and their shared state
 * sits in one object. The queries search the capture, so they cannot find lines it has already
 * dropped.
 */
#include "engine/base/Log.h"

#include "engine/base/LogFile.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogCapture capture;
    uint64_t written = 0;
    bool echo = true;
    bool verbose = false;
    std::ostream* terminal = nullptr;
    LogFile* file = nullptr;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug: ";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}

} // namespace

void Log::debug(std::string_view text) {
    write(LogLevel::Debug, text, LogKind::Trouble);
}
void Log::info(std::string_view text) {
    write(LogLevel::Info, text, LogKind::Trouble);
}
void Log::info(std::initializer_list<std::string_view> parts) {
    // One per thread, because the parts are joined before write takes the mutex.
    thread_local std::string line;
    line.clear();
    for (const std::string_view part : parts) {
        line += part;
    }
    write(LogLevel::Info, line, LogKind::Trouble);
}
void Log::warning(std::string_view text, LogKind kind) {
    write(LogLevel::Warning, text, kind);
}
void Log::error(std::string_view text, LogKind kind) {
    write(LogLevel::Error, text, kind);
}

bool Log::shownOnTerminal(LogLevel level, LogKind kind) {
    const LogState& s = state();
    // Without verbose both conditions must hold: a Routine error stays hidden, and so does an info
    // line, although it is passed as Trouble.
    return s.echo && (s.verbose || (level >= LogLevel::Warning && kind == LogKind::Trouble));
}

void Log::write(LogLevel level, std::string_view text, LogKind kind) {
    LogState& s = state();
    // A failure is only noted under the lock and reported after it, since warning enters write
    // again and would lock the same non-recursive mutex twice. The second pass does not fail
    // again: the file closed itself on the failure, and append on a closed file returns true.
    LogFile* failedFile = nullptr;
    {
        const std::lock_guard lock(s.mutex);
        const LogLine& line = s.capture.push(level, text, kind);
        ++s.written;
        if (s.file && !s.file->append(line)) {
            failedFile = s.file;
        }
        if (shownOnTerminal(level, kind)) {
            std::ostream& out = s.terminal ? *s.terminal : std::cerr;
            out << prefix(level) << text << '\n' << std::flush;
        }
    }
    if (failedFile) {
        warning("log file " + failedFile->path().string() + " cannot be written (" +
                failedFile->failure() + "); the log goes on without it");
    }
}

const std::vector<LogLine>& Log::captured() {
    return state().capture.lines();
}
uint64_t Log::written() {
    return state().written;
}
void Log::clearCapture() {
    const std::lock_guard lock(state().mutex);
    state().capture.clear();
    // Reset together with the capture, so that written() minus the captured count still gives the
    // number of the first kept line.
    state().written = 0;
}
void Log::setEchoToStderr(bool on) {
    state().echo = on;
}
void Log::setVerbose(bool verbose) {
    state().verbose = verbose;
}
void Log::setTerminal(std::ostream* terminal) {
    const std::lock_guard lock(state().mutex);
    state().terminal = terminal;
}

void Log::setFile(LogFile* file) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    s.file = file;
    if (file) {
        // Replayed under the lock that write takes, so no new line can land before the older ones
        // or be appended twice.
        for (const LogLine& line : s.capture.lines()) {
            file->append(line);
        }
    }
}
LogFile* Log::file() {
    return state().file;
}

bool Log::contains(std::string_view text, LogLevel level) {
    const auto& lines = captured();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

// An empty text is found in every line, so it tells whether anything is captured at all.
bool Log::contains(std::string_view text) {
    const auto& lines = captured();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

size_t Log::count(LogLevel level) {
    const auto& lines = captured();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const LogLine& l) { return l.level == level; }));
}

} // namespace engine
