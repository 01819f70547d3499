/*
 * Keeps the settings in an ordered map and answers reads of an absent or wrongly typed key with a
 * default instead of an error. The setters and deleteAll end in markChanged, which raises the
 * dirty flag and the change count. flush hands the map to the virtual persist and lowers the flag
 * only on success, so a failed write is tried again by the next flush.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/base/Log.h"

#include <ctime>

namespace engine {

std::string SettingsStore::asideBase(std::string_view name) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    // The format gives 16 characters for a four-digit year, well within the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return std::string(name) + ".corrupt-" + stamp;
}

std::string SettingsStore::asideName(const std::string& base, int n) {
    return n == 1 ? base : base + "-" + std::to_string(n);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

int SettingsStore::getInt(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return 0;
    }
    if (const long long* v = std::get_if<long long>(&it->second)) {
        return static_cast<int>(*v);
    }
    warnWrongKind(key, "a text", "read as integer 0");
    return 0;
}

std::string SettingsStore::getString(std::string_view key) const {
    return std::string(getStringView(key));
}

std::string_view SettingsStore::getStringView(std::string_view key) const {
    // hasText has to come first: it ensures that the key exists and holds a text, without which
    // find could return end() and std::get could throw.
    return hasText(key) ? std::string_view(std::get<std::string>(m_values.find(key)->second))
                        : std::string_view{};
}

bool SettingsStore::hasText(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return false;
    }
    if (std::holds_alternative<std::string>(it->second)) {
        return true;
    }
    warnWrongKind(key, "an integer where a text belongs", "treated as missing");
    return false;
}

void SettingsStore::warnWrongKind(std::string_view key, const char* found,
                                  const char* outcome) const {
    // insert reports true only for a key not yet in the set, and deleteAll leaves the set alone,
    // so a key warned of once stays silent afterwards.
    if (m_wrongKindWarned.insert(std::string(key)).second) {
        Log::warning("Settings key \"" + std::string(key) + "\" holds " + found + "; " + outcome);
    }
}

void SettingsStore::setInt(std::string_view key, int value) {
    // The map compares views directly, so a string is built for the key only when it is new.
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), Value{static_cast<long long>(value)});
    } else {
        it->second = static_cast<long long>(value);
    }
    markChanged();
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), Value{std::string(value)});
    } else if (std::string* text = std::get_if<std::string>(&it->second)) {
        text->assign(value);
    } else {
        it->second = std::string(value);
    }
    markChanged();
}

void SettingsStore::deleteAll() {
    m_values.clear();
    markChanged();
}

// The setters do not compare old and new values, so writing the same value again also makes the
// store dirty.
void SettingsStore::markChanged() {
    m_dirty = true;
    ++m_changes;
}

bool SettingsStore::flush() {
    if (!m_dirty) {
        return true;
    }
    if (!persist(m_values)) {
        return false;
    }
    m_dirty = false;
    return true;
}

bool SettingsStore::persist(const Values&) {
    return true;
}

} // namespace engine
