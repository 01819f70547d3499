#pragma once
// Appends each event as one JSON line to analytics.jsonl in the data directory:
//   {"event":"level_up","params":{"level":5,"character":"mrspoon"}}
// Integers stay integers and doubles stay doubles. The file (and a folder it had to
// make) is private to the user.
// When the file cannot be opened the sink says so in the log once and drops events.
#include "engine/storage/FileSettingsStore.h"
#include "platform/analytics/EventSink.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace platform::analytics {

class JsonLinesSink : public EventSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesSink(
        const std::filesystem::path& dataDir = engine::FileSettingsStore::defaultDataDir());
    void write(const Event& event) override;

    const std::filesystem::path& path() const { return m_path; }
    // The JSON line of one event, without the line break.
    static std::string toLine(const Event& event);

private:
    std::filesystem::path m_path;
    std::ofstream m_out;
};

} // namespace platform::analytics
