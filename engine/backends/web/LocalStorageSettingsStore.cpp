/*
 * Reads the stored text once, at construction, into m_values and writes it back through persist.
 * The two are linked by m_unreadable: while it is not empty, the key may still hold a text that
 * did not parse, and persist must get it out of the way with moveAside before it stores anything.
 * Failures travel as an optional reason, where an empty optional means success.
 */
#include "engine/backends/web/LocalStorageSettingsStore.h"

#include "engine/backends/web/WebDevice.h"
#include "engine/backends/web/WebPage.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsJson.h"

#include <utility>

namespace engine::web {
namespace {
void tell(const std::string& message) {
    Log::warning(message);
    WebPage::notice(message);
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
    // Set before moveAside, which quotes it in its notice and clears it on success. After a
    // refusal it stays set, which makes persist try again.
    m_unreadable = problem;
    const std::string start = "The saved progress could not be read (" + problem + ")";
    if (const std::optional<std::string> refusal =
            moveAside("The game starts from the beginning.")) {
        tell(start + " and cannot be moved aside yet (" + *refusal +
             "); it is kept. The game starts from the beginning.");
    }
}

std::optional<std::string> LocalStorageSettingsStore::moveAside(const std::string& after) {
    const std::optional<std::string> text = WebPage::load(m_key);
    if (!text) { // gone meanwhile: nothing left to keep
        m_unreadable.clear();
        return std::nullopt;
    }
    const std::string base = asideBase(m_key);
    std::string aside = base;
    // The plain base name is tried first, then numbered ones from 2 on, stopping at the first name
    // that holds nothing.
    for (int n = 2; n <= kMaxAsideNames && WebPage::load(aside); ++n) {
        aside = asideName(base, n);
    }
    // The copy is stored before the original is removed, so a refusal here leaves the player's
    // text untouched under its own key.
    if (std::optional<std::string> refusal = WebPage::store(aside, *text)) {
        return refusal;
    }
    WebPage::remove(m_key);
    tell("The saved progress could not be read (" + m_unreadable + "); it was moved aside to " +
         aside + ". " + after);
    m_unreadable.clear();
    return std::nullopt;
}

bool LocalStorageSettingsStore::persist(const Values& values) {
    const std::string text = SettingsJson::serialise(values);
    // Beside local storage, which a browser may clear on its own: the page restores it.
    WebDevice::keepCopy(m_key, text);
    if (!m_unreadable.empty()) {
        if (const std::optional<std::string> refusal =
                moveAside("The progress made since is saved instead.")) {
            return refused(*refusal);
        }
    }
    if (const std::optional<std::string> refusal = WebPage::store(m_key, text)) {
        return refused(*refusal);
    }
    // A write that succeeds arms the notice again, so storage filling up later is reported once
    // more.
    m_refusalShown = false;
    return true;
}

// Returns false every time, so that persist can pass it on as its own result; only the first
// refusal in a row is logged and shown.
bool LocalStorageSettingsStore::refused(const std::string& reason) {
    if (!m_refusalShown) {
        m_refusalShown = true;
        const std::string message =
            "Progress cannot be saved in this browser (" + reason + "); the game goes on.";
        Log::error(message);
        WebPage::notice(message);
    }
    return false;
}

} // namespace engine::web
