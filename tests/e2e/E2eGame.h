#pragma once
// A whole game run for end-to-end tests: the real content, headless, in a data folder of
// its own, driven frame by frame with taps on named objects, with the settings file and
// the analytics log read back from the folder.
#include "app/GameSession.h"
#include "app/Options.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

namespace e2e {

class E2eGame {
public:
    // A fresh data folder named after the running test.
    static std::filesystem::path freshDataDir();
    // Headless, seeded, in that folder.
    static app::Options headlessOptions(const std::filesystem::path& dataDir);

    explicit E2eGame(const app::Options& options);
    // Starts a new run (a new process) on the data folder of the last one.
    void restart(const app::Options& options);

    GameSession& session() { return *m_session; }
    engine::World& world() { return m_session->world(); }
    std::string output() const { return m_out.str(); }
    std::string errors() const { return m_err.str(); }

    void step(int frames = 1);
    void stepSeconds(float seconds);
    // Steps until the condition holds; false when it does not within the time.
    bool stepUntil(const std::function<bool()>& condition, float maxSeconds = 10.0f);
    // Start-up done, no screen switch and no change of the garage's car under way.
    bool settled() const;
    void waitSettled();
    // A tap (one frame down, one up) at the touch point of the named object's collider,
    // then the 0.13 s press animation and the fade of a screen switch it may start.
    void tap(std::string_view name);

    // The settings file as the game last wrote it.
    nlohmann::json settings();
    std::vector<nlohmann::json> analytics() const;

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::unique_ptr<GameSession> m_session;
};

} // namespace e2e
