#include "engine/backends/web/LocalStorageSettingsStore.h"

#include "engine/backends/web/WebPage.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsJson.h"

#include <ctime>
#include <utility>

namespace engine::web {
namespace {
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}
} // namespace

LocalStorageSettingsStore::LocalStorageSettingsStore(std::string key) : m_key(std::move(key)) {
    load();
}

void LocalStorageSettingsStore::load() {
    const std::optional<std::string> text = WebPage::load(m_key);
    if (!text) {
        return;
    }
    std::string problem;
    if (std::optional<Values> values = SettingsJson::parse(*text, problem)) {
        m_values = std::move(*values);
        return;
    }
    const std::string aside = m_key + ".corrupt-" + utcStamp();
    const bool moved = !WebPage::store(aside, *text);
    if (moved) {
        WebPage::remove(m_key);
    }
    const std::string message = "The saved progress could not be read (" + problem + ")" +
                                (moved ? "; it was moved aside to " + aside : "") +
                                ". The game starts from the beginning.";
    Log::warning(message);
    WebPage::notice(message);
}

bool LocalStorageSettingsStore::persist(const Values& values) {
    const std::optional<std::string> refused =
        WebPage::store(m_key, SettingsJson::serialise(values));
    if (!refused) {
        m_refusalShown = false;
        return true;
    }
    if (!m_refusalShown) {
        m_refusalShown = true;
        const std::string message =
            "Progress cannot be saved in this browser (" + *refused + "); the game goes on.";
        Log::error(message);
        WebPage::notice(message);
    }
    return false;
}

} // namespace engine::web
