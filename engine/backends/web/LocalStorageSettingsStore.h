#pragma once
// The settings store of the browser build: the values live in the browser's local storage
// under one key, as the same JSON text as the desktop's settings file, written whole in
// one write per flush. A stored text that is not settings is moved aside under
// "<key>.corrupt-<time>", with a notice, and the game starts from defaults; while it cannot
// be moved aside (storage full or refused) it is kept, never overwritten, and every flush
// tries moving it again before writing. Storage that is full or refused gives a notice
// once and the game goes on from memory. Every flush also keeps a copy with the page
// (WebDevice::keepCopy), which the page puts back when local storage has lost the key.
#include "engine/storage/SettingsStore.h"

#include <optional>
#include <string>

namespace engine::web {

class LocalStorageSettingsStore : public SettingsStore {
public:
    static constexpr const char* kKey = "crystalroad.settings";

    explicit LocalStorageSettingsStore(std::string key = kKey);

protected:
    bool persist(const Values& values) override;

private:
    void load();
    // Moves the unreadable stored text aside under a key not yet taken and tells so, `after`
    // ending the message; the browser's reason when it refused.
    std::optional<std::string> moveAside(const std::string& after);
    bool refused(const std::string& reason);

    std::string m_key;
    std::string m_unreadable; // what is wrong with a stored text still waiting to be moved aside
    bool m_refusalShown = false;
};

} // namespace engine::web
