#pragma once
// One run of the game in a browser page: the run's services (a fresh process state, the
// world with the browser's storage, the analytics events kept in memory, the page's URL
// opener, the simulated ads filled unless the page's address gives a policy, ?ads=POLICY as
// the desktop's --ads), the game's content, the ads, dialogs and keyboard controls of the
// front end's services over the page, the phone's wake lock and vibrations and, when the
// page's address asks for it (?autopilot=1[&races=N]), the autopilot; a tuning
// (?tuning=NAME.json) plays with its numbers and keeps its progress apart. The page's test hook
// reads its state: see state().
#include "app/RunServices.h"
#include "app/autopilot/Autopilot.h"
#include "app/frontend/FrontEndServices.h"
#include "app/web/WebPhone.h"
#include "engine/backends/web/LocalStorageSettingsStore.h"
#include "engine/backends/web/WebFrontEnd.h"
#include "engine/world/World.h"
#include "game/progress/C_Balance.h"
#include "platform/analytics/EventRecorder.h"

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
    // A designer's tuning (?tuning=NAME.json): its numbers, and the progress kept under a
    // storage key of its own, never the player's.
    std::optional<C_Balance::Numbers> balance;
    std::string storageKey = engine::web::LocalStorageSettingsStore::kKey;
};

class WebGame {
public:
    explicit WebGame(const WebGameOptions& options);

    void start() { m_frontEnd.start(); }
    // Whether the run has ended (the player exited).
    bool ended() const { return m_frontEnd.ended(); }
    long frames() const { return m_frontEnd.frames(); }
    // The game's state as JSON: frames drawn, world steps, pause, the screen on and whether it
    // has settled, the analytics events logged, the player's lane and speed and whether it speeds
    // up (no brake held), the bot cars on the road, the sounds that play (how many, the loudest
    // volume heard), the last frame's work and draws, races the autopilot finished, the stored
    // progress, and what the overlays show (see overlayState()).
    std::string state();
    // Where in the page (CSS pixels) a finger touches the active object of that name, as
    // JSON {"x":..,"y":..}; null when it cannot be touched now.
    std::string where(const std::string& name);
    // The page's rectangle (CSS pixels) of the box collider of the active object of that
    // name, as JSON {"x","y","width","height"}; null when there is none.
    std::string bounds(const std::string& name);

private:
    // In CSS pixels of the page: the game area, the banners, the full-screen ad (its kind,
    // close button and, for a rewarded video, its countdown), the dialog as drawn (title, message,
    // buttons) and the toast; null for what is not on screen.
    nlohmann::json overlayState();

    std::string m_storageKey;   // where the progress lives
    std::ostringstream m_races; // the autopilot's race lines
    std::shared_ptr<platform::analytics::EventRecorder> m_analytics;
    RunServices m_run;
    engine::World& m_world;
    engine::web::WebFrontEnd m_frontEnd;
    frontend::FrontEndServices m_services;
    std::unique_ptr<autopilot::Autopilot> m_autopilot;
    WebPhone m_phone;
};

} // namespace app::web
