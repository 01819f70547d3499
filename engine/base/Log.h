#pragma once
// The engine's log: debug and plain lines, warnings and errors. Every line goes to an
// in-memory capture that tests read (the newest lines, at most kCaptureLines) and to the
// log file when one is open. The terminal (standard error unless told otherwise) shows only
// warnings and errors of real trouble; verbose, it shows every line.
#include "engine/base/LogCapture.h"
#include "engine/base/LogLine.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogFile;

class Log {
public:
    // Lines the capture keeps at most; when it is full the oldest kCaptureDrop go.
    static constexpr size_t kCaptureLines = LogCapture::kLines;
    static constexpr size_t kCaptureDrop = LogCapture::kDrop;

    static void debug(std::string_view text);
    static void info(std::string_view text);
    // A line of several parts, joined in storage kept from one line to the next: a line
    // that names a long value is written without new memory from the heap.
    static void info(std::initializer_list<std::string_view> parts);
    static void warning(std::string_view text, LogKind kind = LogKind::Trouble);
    static void error(std::string_view text, LogKind kind = LogKind::Trouble);

    static const std::vector<LogLine>& captured();
    // Lines written since the last clearCapture, those the capture has dropped included:
    // the first captured line is number written() - captured().size().
    static uint64_t written();
    static void clearCapture();
    // True when a captured line of that level contains the text.
    static bool contains(std::string_view text, LogLevel level);
    static bool contains(std::string_view text);
    // Captured lines of that level.
    static size_t count(LogLevel level);

    // Whether lines reach the terminal at all.
    static void setEchoToStderr(bool echo);
    // Every line on the terminal, debug lines and routine reports included.
    static void setVerbose(bool verbose);
    // The terminal's stream; null: standard error.
    static void setTerminal(std::ostream* terminal);
    // Whether the terminal shows such a line.
    static bool shownOnTerminal(LogLevel level, LogKind kind);

private:
    friend class LogFile;
    // The open log file, which then gets the lines captured so far; null: none.
    static void setFile(LogFile* file);
    static LogFile* file();
    static void write(LogLevel level, std::string_view text, LogKind kind);
};

} // namespace engine
