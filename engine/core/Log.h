#pragma once
// The engine's log: plain lines, warnings and errors. Every line goes to standard
// error (unless muted) and to an in-memory capture that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);

    static const std::vector<LogLine>& captured();
    static void clearCapture();
    // True when a captured line of that level contains the text.
    static bool contains(std::string_view text, LogLevel level);
    static bool contains(std::string_view text);
    static size_t count(LogLevel level);
    static void setEchoToStderr(bool echo);

private:
    static void write(LogLevel level, std::string_view text);
};

} // namespace engine
