#pragma once
// The settings store of the browser build: the values live in the browser's local storage
// under one key, as the same JSON text as the desktop's settings file, written whole in
// one write per flush. A stored text that is not settings is moved aside under
// "<key>.corrupt-<time>", with a notice, and the game starts from defaults. Storage that
// is full or refused gives a notice once and the game goes on from memory.
#include "engine/storage/SettingsStore.h"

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

    std::string m_key;
    bool m_refusalShown = false;
};

} // namespace engine::web
