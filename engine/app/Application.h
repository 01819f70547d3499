/*
 * Holds a few values and flags that other code sets and reads back; no method here checks a value
 * or acts on it.
 */
#pragma once
// The running application: system language, package identifier, platform, quit
// request and pause state.
#include <string>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone };

class Application {
public:
    const std::string& systemLanguage() const { return m_language; }
    void setSystemLanguage(std::string language) { m_language = std::move(language); }
    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string id) { m_identifier = std::move(id); }
    RuntimePlatform platform() const { return m_platform; }
    void setPlatform(RuntimePlatform p) { m_platform = p; }

    // Only records the request. Nothing in the class clears it, so it stays set.
    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    bool paused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

private:
    // Stands until setSystemLanguage() replaces it.
    std::string m_language = "English";
    std::string m_identifier;
    RuntimePlatform m_platform = RuntimePlatform::Desktop;
    bool m_quitRequested = false;
    bool m_paused = false;
};

} // namespace engine
