#pragma once
// The engine's log as one run uses it: the session's error stream is the terminal, which
// shows every line with --verbose, and the log file is crystalroad.log in the data
// folder given on the command line, else in the user's state folder. The log of a run
// starts empty; when the run ends the terminal is standard error again.
#include "app/Options.h"

#include "engine/base/LogFile.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

namespace app {

class RunLog {
public:
    RunLog(const Options& options, std::ostream& terminal);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Opens the file, with the lines of the run so far; called once the data folder is
    // this run's own.
    void openFile();
    // Null before openFile.
    const engine::LogFile* file() const { return m_file.get(); }

private:
    std::optional<std::filesystem::path> m_dataDir;
    std::unique_ptr<engine::LogFile> m_file;
};

} // namespace app
