#pragma once
// Appends each event as one JSON line to analytics.jsonl in the data directory:
//   {"event":"level_up","params":{"level":5,"character":"mrspoon"}}
// Integers stay integers and doubles stay doubles. A file (and a folder) it has to make is
// private to the user; an existing file keeps its mode. Only a regular file is written: a
// link there is not followed, and a FIFO or device is refused.
// When the file cannot be opened the sink says so in the log once and drops events; when
// writing fails (a full disk) it warns once, and again only after events were written.
#include "engine/storage/FileSystemOps.h"
#include "engine/storage/PosixFileSystemOps.h"
#include "platform/analytics/EventSink.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform::analytics {

class JsonLinesSink : public EventSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesSink(const std::filesystem::path& dataDir,
                           std::shared_ptr<engine::FileSystemOps> ops =
                               std::make_shared<engine::PosixFileSystemOps>());
    ~JsonLinesSink() override;
    JsonLinesSink(const JsonLinesSink&) = delete;
    JsonLinesSink& operator=(const JsonLinesSink&) = delete;

    void write(const Event& event) override;

    const std::filesystem::path& path() const { return m_path; }
    // The JSON line of one event, without the line break.
    static std::string toLine(const Event& event);

private:
    // The line appended to `out`.
    static void appendLine(const Event& event, std::string& out);

    std::shared_ptr<engine::FileSystemOps> m_ops;
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_failing = false;
    bool m_lineCut = false; // a failed write left part of a line in the file
    std::string m_text;     // the text of the last write, its storage kept for the next
};

} // namespace platform::analytics
