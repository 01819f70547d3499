#include "app/web/WebGame.h"

#include "app/TouchPoint.h"
#include "app/web/WebUrlOpener.h"
#include "content/Content.h"
#include "content/GameIdentity.h"
#include "engine/app/Application.h"
#include "engine/backends/web/LocalStorageSettingsStore.h"
#include "engine/backends/web/WebPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatics.h"
#include "engine/input/Pointer.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "platform/ads/AdNetwork.h"
#include "platform/host/DesktopHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace app::web {
namespace {
constexpr const char* kCanvas = "#canvas";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";

// Bot cars on the road of a race under way.
int botCarsOnTheRoad() {
    if (C_Game::me_statusGame.value() != C_Enums::StatusGame::pull) {
        return 0;
    }
    const auto& slots = C_GameDropCars::mm_dropCar.value();
    return static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                          [](const C_GameDropCar* car) { return car != nullptr; }));
}
} // namespace

WebGame::WebGame(const WebGameOptions& options) {
    engine::ProcessStatics::startFresh(options.seed);
    engine::WorldOptions worldOptions;
    worldOptions.identity = content::gameIdentity();
    worldOptions.store = std::make_unique<engine::web::LocalStorageSettingsStore>();
    m_world = std::make_unique<engine::World>(std::move(worldOptions));
    m_app = std::make_unique<engine::web::WebApp>(*m_world, kCanvas, kFont);
    m_keys = std::make_unique<WebKeys>(*m_world);
    m_app->setBeginFrame([this] { m_keys->beginFrame(); });
    platform::url::UrlOpener::install(std::make_unique<WebUrlOpener>());
    platform::host::DesktopHost::headless()->setQuitAnswer(platform::host::QuitAnswer::Exit);
    content::build(*m_world);
    if (options.autopilot) {
        m_autopilot = std::make_unique<Autopilot>(*m_world, m_races, AutopilotProfile{},
                                                  options.seed, options.races);
        m_app->setBeforeStep([this] {
            if (!m_autopilot->done()) {
                m_autopilot->beforeFrame();
            }
        });
    }
}

WebGame::~WebGame() = default;

std::string WebGame::state() const {
    const A_Scena* screen = C_Core::mc_scenaActive;
    const C_Core* core = C_Core::mc_this;
    // Start-up done, no screen switch and no change of the garage's car under way.
    const bool settled = core && screen && core->mc_fader &&
                         !core->mc_fader->gameObject().activeInHierarchy() &&
                         !C_Menu_Cars::m_isCarShow;
    nlohmann::json state{
        {"frames", m_app->frames()},
        {"steps", m_world->frame()},
        {"paused", m_app->paused()},
        {"ended", m_app->ended()},
        {"screen", screen ? screen->gameObject().name() : ""},
        {"settled", settled},
        {"side", C_GameCar::m_carPosSide.value()},
        {"speed", C_GameCar::m_speedCur.value()},
        {"speedUp", C_GameCar::m_isSpeedUp.value()},
        {"botCars", botCarsOnTheRoad()},
        {"pointer",
         {m_world->pointer().position().x, m_world->pointer().position().y,
          m_world->pointer().held()}},
        {"frameWork", m_app->frameWork()},
        {"draws", m_app->renderer().drawCount()},
        {"autopilotDone", m_autopilot && m_autopilot->done()},
        {"races", m_races.str()},
        {"stored",
         engine::web::WebPage::load(engine::web::LocalStorageSettingsStore::kKey).value_or("")},
    };
    return state.dump();
}

std::string WebGame::where(const std::string& name) const {
    const std::optional<engine::Vec2> point = TouchPoint::onObject(*m_world, name);
    if (!point) {
        return "null";
    }
    const engine::Vec2 drawable = m_app->letterbox().toDrawable(*point);
    const double ratio = engine::web::WebPage::pixelRatio();
    return nlohmann::json{{"x", drawable.x / ratio}, {"y", drawable.y / ratio}}.dump();
}

} // namespace app::web
