#include "platform/analytics/JsonLinesSink.h"

#include "engine/base/Log.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/RegularFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include <fcntl.h>

namespace platform::analytics {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivateFile = 0600;

// Makes the folder and any missing parents, each private to the user.
void makePrivateFolders(const fs::path& dir) {
    std::error_code ec;
    if (dir.empty() || fs::exists(fs::symlink_status(dir, ec))) {
        return;
    }
    makePrivateFolders(dir.parent_path());
    if (fs::create_directory(dir, ec)) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
}

// No doubles, no name given twice, and texts that go into JSON as they stand.
bool plainEvent(const Event& event) {
    const std::vector<Parameter>& parameters = event.parameters;
    if (!engine::JsonText::plain(event.name)) {
        return false;
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string* text = std::get_if<std::string>(&parameters[i].value);
        if (std::holds_alternative<double>(parameters[i].value) ||
            !engine::JsonText::plain(parameters[i].name) ||
            (text && !engine::JsonText::plain(*text))) {
            return false;
        }
        for (size_t j = 0; j < i; ++j) {
            if (parameters[j].name == parameters[i].name) {
                return false;
            }
        }
    }
    return true;
}

std::string libraryLine(const Event& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const Parameter& p : event.parameters) {
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["params"] = std::move(params);
    return line.dump();
}

} // namespace

// The file is created private to the user from the start (never readable by others, not
// even for a moment); an existing file is used as it is.
JsonLinesSink::JsonLinesSink(const fs::path& dataDir, std::shared_ptr<engine::FileSystemOps> ops)
    : m_ops(std::move(ops)), m_path(dataDir / kFileName) {
    makePrivateFolders(dataDir);
    const int error = engine::RegularFile::open(*m_ops, m_path, O_WRONLY | O_CREAT | O_APPEND,
                                                kPrivateFile, m_fd);
    if (error) {
        engine::Log::error("analytics: cannot open " + m_path.string() + ": it " +
                           engine::RegularFile::describe(error) + "; events are not recorded");
    }
}

JsonLinesSink::~JsonLinesSink() {
    if (m_fd >= 0) {
        m_ops->close(m_fd);
    }
}

void JsonLinesSink::write(const Event& event) {
    if (m_fd < 0) {
        return;
    }
    // After a cut line the next event starts on a line of its own.
    m_text.assign(m_lineCut ? "\n" : "");
    appendLine(event, m_text);
    m_text += '\n';
    size_t written = 0;
    if (const int error = m_ops->writeAll(m_fd, m_text, written)) {
        if (written > 0) {
            m_lineCut = m_text[written - 1] != '\n';
        }
        if (!m_failing) {
            engine::Log::warning("analytics: events are being dropped, cannot write " +
                                 m_path.string() + ": " + std::generic_category().message(error));
            m_failing = true;
        }
        return;
    }
    m_lineCut = false;
    if (m_failing) {
        engine::Log::info("analytics: events are written to " + m_path.string() + " again");
        m_failing = false;
    }
}

std::string JsonLinesSink::toLine(const Event& event) {
    std::string line;
    appendLine(event, line);
    return line;
}

// Events of plain texts and integers with names of their own, the common ones, are
// written straight into the line; the JSON library writes the others (its form of
// doubles and escapes, a name given twice keeping its first place and its last value).
void JsonLinesSink::appendLine(const Event& event, std::string& out) {
    if (!plainEvent(event)) {
        out += libraryLine(event);
        return;
    }
    out += "{\"event\":";
    engine::JsonText::appendString(out, event.name);
    out += ",\"params\":{";
    for (const Parameter& p : event.parameters) {
        out += &p == event.parameters.data() ? "" : ",";
        engine::JsonText::appendString(out, p.name);
        out += ':';
        if (const int64_t* number = std::get_if<int64_t>(&p.value)) {
            engine::JsonText::appendInteger(out, *number);
        } else {
            engine::JsonText::appendString(out, std::get<std::string>(p.value));
        }
    }
    out += "}}";
}

} // namespace platform::analytics
