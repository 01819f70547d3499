/*
 * Points the process-wide log at one run's terminal and file, and sets the terminal and the
 * verbosity back when the run ends.
 */
#include "app/RunLog.h"

#include "content/GameIdentity.h"
#include "engine/base/Log.h"

#include <string>

namespace app {

RunLog::RunLog(const Options& options, std::ostream& terminal) : m_dataDir(options.dataDir) {
    engine::Log::clearCapture();
    engine::Log::setVerbose(options.verbose);
    engine::Log::setTerminal(&terminal);
}

RunLog::~RunLog() {
    // The file goes first, while the run's terminal and verbosity are still set.
    m_file.reset();
    engine::Log::setTerminal(nullptr);
    engine::Log::setVerbose(false);
}

void RunLog::openFile() {
    const std::string name = content::gameIdentity().folderName;
    m_file = std::make_unique<engine::LogFile>(
        m_dataDir.value_or(engine::LogFile::defaultFolder(name)), name);
}

} // namespace app
