#include "platform/analytics/JsonLinesSink.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <system_error>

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

} // namespace

JsonLinesSink::JsonLinesSink(const fs::path& dataDir) : m_path(dataDir / kFileName) {
    makePrivateFolders(dataDir);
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
