#pragma once
// A whole game run for the reliability tests, with the helpers they share.
#include "app/GameSession.h"
#include "engine/backends/headless/HeadlessFrontEnd.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "platform/ads/AdPolicy.h"
#include "platform/host/QuitAnswer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class A_Scena;
namespace engine {
class BoxCollider;
} // namespace engine

namespace reliability {

constexpr unsigned kSoakSeed = 20261222;
// Time for a press to act and a screen switch behind the fader to finish.
constexpr float kSettleSeconds = 2.5f;
constexpr float kFrameTime = engine::headless::HeadlessFrontEnd::kFrameTime;

// A new folder of its own under /tmp, whatever else runs at the same time.
std::filesystem::path freshDataDir(const std::string& name);

// The whole game as a headless run of the program starts it (a GameSession), in a data
// folder of its own, seeded, with the dialog answers and the ad network's policy a test
// chooses and the real content or another. Driven frame by frame, with taps on the
// colliders of named objects.
class GameRun {
public:
    using Builder = app::GameSession::ContentBuilder;

    explicit GameRun(const std::string& name) : m_dataDir(freshDataDir(name)) {}
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::filesystem::path& dataDir() const { return m_dataDir; }
    // The quit dialog must not end a run unless a test asks for it.
    platform::host::QuitAnswer quitAnswer = platform::host::QuitAnswer::Continue;
    platform::ads::AdPolicy ads = platform::ads::parsePolicy("fill");

    // A new run (a new process) on the data folder; the game's content unless told.
    void start(const Builder& build = {});
    // A first run that saves the defaults, then one saved value replaced as a player's
    // editor or a damaged disk would leave it, and a new start on that file.
    void startWithSavedText(const std::string& key, const std::string& text);
    // Ends a run under way first, as the file is replaced between two runs.
    void writeSettings(const std::string& bytes);
    engine::World& world() { return m_session->world(); }
    // One frame; false once the game has quit.
    bool frame();
    bool quit() const;
    // Steps for that game time; false when the game quit on the way.
    bool stepSeconds(float seconds);
    // A tap on the centre of the named object's collider and the time for what it starts;
    // false when the object is not in view or the game quit.
    bool tap(std::string_view name);
    // Where the centre of an active collider shows on the screen; empty when not in view.
    std::optional<engine::Vec2> screenPointOf(const engine::BoxCollider& collider) const;
    const A_Scena* screen() const;

    std::vector<std::string> lines(engine::LogLevel level) const;
    nlohmann::json savedSettings() const;

private:
    std::filesystem::path m_dataDir;
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::unique_ptr<app::GameSession> m_session;
};

// The way through every screen: the garage, the level map, a race of the first level.
void playTheFirstLevel(GameRun& run);
bool anyLineContains(const std::vector<std::string>& lines, std::string_view text);

// Cases of the tables print as their names.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

} // namespace reliability
