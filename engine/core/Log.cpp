/*
 * Stores each line in one process-wide list and, while echo is on, prints it to standard error
 * too. The public writers only choose the level, and the queries scan the same list from its
 * start. The level is kept apart from the text, so a search never matches the printed prefix.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Made on first use, so statics of other files can log during their own initialisation.
std::vector<LogLine>& capture() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& echo() {
    static bool on = true;
    return on;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}
} // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    capture().push_back({level, std::string(text)});
    if (echo()) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
}

// This is the live list: the next write may move its lines and clearCapture empties it.
const std::vector<LogLine>& Log::captured() {
    return capture();
}
void Log::clearCapture() {
    capture().clear();
}
void Log::setEchoToStderr(bool on) {
    echo() = on;
}

bool Log::contains(std::string_view text, LogLevel level) {
    return std::any_of(capture().begin(), capture().end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

bool Log::contains(std::string_view text) {
    return std::any_of(capture().begin(), capture().end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

size_t Log::count(LogLevel level) {
    return static_cast<size_t>(std::count_if(capture().begin(), capture().end(),
                                             [&](const LogLine& l) { return l.level == level; }));
}

} // namespace engine
