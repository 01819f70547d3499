#include "app/RunLog.h"

#include "engine/core/Log.h"

RunLog::RunLog(const Options& options, std::ostream& terminal) : m_dataDir(options.dataDir) {
    engine::Log::clearCapture();
    engine::Log::setVerbose(options.verbose);
    engine::Log::setTerminal(&terminal);
}

RunLog::~RunLog() {
    m_file.reset();
    engine::Log::setTerminal(nullptr);
    engine::Log::setVerbose(false);
}

void RunLog::openFile() {
    m_file =
        std::make_unique<engine::LogFile>(m_dataDir.value_or(engine::LogFile::defaultFolder()));
}
