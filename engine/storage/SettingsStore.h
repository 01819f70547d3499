#pragma once
// The key-value settings store: integers and texts by text key. This base keeps
// the values in memory; a file-backed store persists them on flush().
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<long long, std::string>;
    virtual ~SettingsStore() = default;

    bool hasKey(std::string_view key) const;
    // A missing key (or a text under that key) reads 0.
    int getInt(std::string_view key) const;
    // A missing key (or an integer under that key) reads empty.
    std::string getString(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteAll();

    bool dirty() const { return m_dirty; }
    // Writes the values out when something changed; true when nothing is left unsaved.
    bool flush();

protected:
    // Persists all values; false when writing failed (the values stay dirty).
    virtual bool persist(const std::map<std::string, Value, std::less<>>& values);
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

} // namespace engine
