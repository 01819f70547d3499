#pragma once
// The key-value settings store: integers and texts by text key. This base keeps
// the values in memory; a file-backed store persists them on flush().
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<long long, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    virtual ~SettingsStore() = default;

    bool hasKey(std::string_view key) const;
    // A missing key reads 0; a text under that key reads 0 too, with one warning per key.
    int getInt(std::string_view key) const;
    // A missing key reads empty; an integer under that key counts as missing and reads
    // empty too, with one warning per key.
    std::string getString(std::string_view key) const;
    // The same text without a copy; it stays valid until the store next changes.
    std::string_view getStringView(std::string_view key) const;
    // A text is stored under the key (an integer there counts as missing, as above).
    bool hasText(std::string_view key) const;
    // A value written over one of the same kind reuses its storage.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteAll();

    bool dirty() const { return m_dirty; }
    // Writes the values out when something changed; true when nothing is left unsaved.
    // Without changes it does nothing, so calling it every frame is cheap.
    bool flush();

protected:
    // Names a damaged store of that name is moved aside to, tried in turn from n = 1:
    // "<name>.corrupt-<UTC time>", then the same with "-2", "-3", ... up to kMaxAsideNames.
    static constexpr int kMaxAsideNames = 1000;
    static std::string asideBase(std::string_view name);
    static std::string asideName(const std::string& base, int n);

    // Persists all values; false when writing failed (the values stay dirty).
    virtual bool persist(const Values& values);
    // Counts the changes made so far, so that a store can tell whether the values are still
    // those of a save it gave up on.
    unsigned long long changes() const { return m_changes; }
    Values m_values;
    bool m_dirty = false;

private:
    void markChanged();
    // Warns of a value of the other kind, once per key.
    void warnWrongKind(std::string_view key, const char* found, const char* outcome) const;

    mutable std::set<std::string, std::less<>> m_wrongKindWarned;
    unsigned long long m_changes = 0;
};

} // namespace engine
