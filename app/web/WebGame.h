#pragma once
// One run of the game in a browser page: a fresh process state, the world with the
// browser's storage, the game's content, the simulated ads, the page's URL opener, the
// keyboard controls and,
// when the page's address asks for it (?autopilot=1[&races=N]), the autopilot. The page's
// test hook reads its state: see state().
#include "app/Autopilot.h"
#include "app/web/WebKeys.h"
#include "engine/backends/web/WebApp.h"
#include "engine/core/World.h"

#include <memory>
#include <sstream>
#include <string>

namespace app::web {

struct WebGameOptions {
    bool autopilot = false;
    std::optional<int> races;
    uint64_t seed = 1;
};

class WebGame {
public:
    explicit WebGame(const WebGameOptions& options);
    ~WebGame();

    void start() { m_app->start(); }
    // The game's state as JSON: frames drawn, world steps, pause, the screen on and whether it
    // has settled, the player's lane and speed and whether it speeds up (no brake held), the
    // bot cars on the road, the last frame's work and draws, races the autopilot finished, the
    // stored progress.
    std::string state() const;
    // Where in the page (CSS pixels) a finger touches the active object of that name, as
    // JSON {"x":..,"y":..}; null when it cannot be touched now.
    std::string where(const std::string& name) const;

private:
    std::ostringstream m_races; // the autopilot's race lines
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::web::WebApp> m_app;
    std::unique_ptr<WebKeys> m_keys;
    std::unique_ptr<Autopilot> m_autopilot;
};

} // namespace app::web
