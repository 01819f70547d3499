#pragma once
// One run of the game in a browser page: a fresh process state, the world with the
// browser's storage, the game's content, the simulated ads (filled unless the page's
// address gives a policy, ?ads=POLICY as the desktop's --ads), the ads, dialogs and
// keyboard controls of the page, the page's URL opener and, when the page's address asks
// for it (?autopilot=1[&races=N]), the autopilot; and the phone's wake lock and vibrations. The
// page's test hook reads its state: see state().
#include "app/autopilot/Autopilot.h"
#include "app/web/WebPhone.h"
#include "app/web/WebServices.h"
#include "engine/backends/web/WebApp.h"
#include "engine/world/World.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <sstream>
#include <string>

namespace app::web {

struct WebGameOptions {
    bool autopilot = false;
    std::optional<int> races;
    uint64_t seed = 1;
    std::string ads = "fill";
};

class WebGame {
public:
    explicit WebGame(const WebGameOptions& options);
    ~WebGame();

    void start() { m_app->start(); }
    // Whether the run has ended (the player exited).
    bool ended() const { return m_app->ended(); }
    // The game's state as JSON: frames drawn, world steps, pause, the screen on and whether it
    // has settled, the player's lane and speed and whether it speeds up (no brake held), the
    // bot cars on the road, the sounds that play (how many, the loudest volume heard), the
    // last frame's work and draws, races the autopilot finished, the
    // stored progress, and what the overlays show (see overlayState()).
    std::string state() const;
    // Where in the page (CSS pixels) a finger touches the active object of that name, as
    // JSON {"x":..,"y":..}; null when it cannot be touched now.
    std::string where(const std::string& name) const;
    // The page's rectangle (CSS pixels) of the box collider of the active object of that
    // name, as JSON {"x","y","width","height"}; null when there is none.
    std::string bounds(const std::string& name) const;

private:
    // In CSS pixels of the page: the game area, the banners, the full-screen ad (its kind,
    // close button and, for a rewarded video, its countdown), the dialog as drawn (title, message,
    // buttons) and the toast; null for what is not on screen.
    nlohmann::json overlayState() const;

    std::ostringstream m_races; // the autopilot's race lines
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::web::WebApp> m_app;
    std::unique_ptr<WebServices> m_services; // goes before the app
    std::unique_ptr<autopilot::Autopilot> m_autopilot;
    WebPhone m_phone;
};

} // namespace app::web
