#include "platform/analytics/JsonLinesSink.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform::analytics {

namespace fs = std::filesystem;

namespace {

// Makes the folder and any missing parents, each private to the user.
void makePrivateFolders(const fs::path& dir) {
    std::error_code ec;
    if (dir.empty() || fs::exists(dir, ec)) {
        return;
    }
    makePrivateFolders(dir.parent_path());
    if (fs::create_directory(dir, ec)) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
}

// Creates the file private to the user from the start (never readable by others, not
// even for a moment); an existing file is left as it is.
void createPrivateFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace

JsonLinesSink::JsonLinesSink(const fs::path& dataDir) : m_path(dataDir / kFileName) {
    makePrivateFolders(dataDir);
    createPrivateFile(m_path);
    m_out.open(m_path, std::ios::app);
    if (!m_out) {
        engine::Log::error("analytics: cannot open " + m_path.string());
        return;
    }
    std::error_code ec;
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ec);
}

void JsonLinesSink::write(const Event& event) {
    if (!m_out) {
        return;
    }
    m_out << toLine(event) << '\n';
    m_out.flush();
}

std::string JsonLinesSink::toLine(const Event& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const Parameter& p : event.parameters) {
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["params"] = std::move(params);
    return line.dump();
}

} // namespace platform::analytics
