#pragma once
// One line of the engine's log: its level, its text and, for warnings and errors, whether
// it reports trouble or routine running. The text is the log capture's, valid while the
// capture keeps the line.
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// A warning or error is trouble, or a routine report that a component writes in normal
// running (an ad loaded, a dialog answered): those stay off the terminal unless verbose.
enum class LogKind { Trouble, Routine };

struct LogLine {
    LogLevel level;
    std::string_view text;
    LogKind kind = LogKind::Trouble;
};

} // namespace engine
