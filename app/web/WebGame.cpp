/*
 * Builds one run of the game in a page and answers the page's questions about it as JSON text. The
 * constructor opens the world, hands the run its services, builds the content and hooks the phone
 * and the autopilot into the front end's frames. After that, state(), where() and bounds() read
 * the live world and the game's static fields when called, and state() nests what overlayState()
 * gathers. Positions on screen are worked out in drawable pixels and divided by the page's pixel
 * ratio last, so they leave in CSS pixels.
 */
#include "app/web/WebGame.h"

#include "app/frontend/TouchPoint.h"
#include "app/web/WebUrlOpener.h"
#include "content/Content.h"
#include "content/GameIdentity.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/backends/web/LocalStorageSettingsStore.h"
#include "engine/backends/web/WebPage.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPolicy.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace app::web {
namespace {
constexpr const char* kCanvas = "#canvas";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";

// Bot cars on the road of a race under way.
int botCarsOnTheRoad() {
    // Outside this status the answer is 0, whatever the slots still hold.
    if (C_Game::me_statusGame.value() != C_Enums::StatusGame::pull) {
        return 0;
    }
    const auto& slots = C_GameDropCars::mm_dropCar.value();
    // An empty slot is a null pointer: slots of car, null, car count as 2.
    return static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                          [](const C_GameDropCar* car) { return car != nullptr; }));
}

// The sounds that play and how loud the loudest of them is heard.
nlohmann::json soundState(engine::World& world) {
    const auto& voices = world.audio().voices();
    // Stays 0 when nothing plays, so silence reads as 0 voices with a loudest of 0.
    float loudest = 0;
    for (const engine::AudioVoice& voice : voices) {
        loudest = std::max(loudest, voice.volume);
    }
    return {{"voices", voices.size()}, {"loudest", loudest}};
}

// A policy the page's address gets wrong leaves the ads filled, as they are by default.
platform::ads::AdPolicy adPolicy(const std::string& text) {
    try {
        return platform::ads::parsePolicy(text);
    } catch (const std::invalid_argument& error) {
        // Only a refused policy text is caught here, and the run goes on with a warning; another
        // kind of exception would still stop the constructor.
        engine::Log::warning(std::string("ads: ") + error.what() + "; the ads fill");
        return platform::ads::parsePolicy("fill");
    }
}

nlohmann::json rectJson(const engine::Rect& rect, double ratio) {
    // Drawable pixels to CSS pixels: at a ratio of 2, a width of 300 goes out as 150.
    return {{"x", rect.x / ratio},
            {"y", rect.y / ratio},
            {"width", rect.width / ratio},
            {"height", rect.height / ratio}};
}

// A rectangle of the game area (pixels, origin its top left) in drawable pixels.
engine::Rect onCanvas(const engine::Rect& rect, const engine::Letterbox& box) {
    // A shift without scaling, since both spaces use pixels of the same size: with the game area
    // starting at x 100, a rectangle at x 20 lands at 120.
    return {rect.x + static_cast<float>(box.x()), rect.y + static_cast<float>(box.y()), rect.width,
            rect.height};
}

engine::WorldOptions pageWorld(const std::string& storageKey) {
    engine::WorldOptions options;
    options.identity = content::gameIdentity();
    options.store = std::make_unique<engine::web::LocalStorageSettingsStore>(storageKey);
    return options;
}

} // namespace

// The members are set up in the order the header declares them, and that order matters: m_run must
// exist to open the world, and m_world must be bound before the front end and its services take
// it.
WebGame::WebGame(const WebGameOptions& options)
    : m_storageKey(options.storageKey),
      m_analytics(std::make_shared<platform::analytics::EventRecorder>()), m_run(options.seed),
      m_world(m_run.openWorld(pageWorld(options.storageKey))), m_frontEnd(m_world, kCanvas, kFont),
      m_services(m_world, m_frontEnd,
                 {nullptr, [] { return static_cast<float>(engine::web::WebPage::pixelRatio()); }}) {
    // The events recorder is shared: the run logs into it while m_analytics stays here for state()
    // to count the events.
    m_run.install({m_analytics,
                   std::make_unique<WebUrlOpener>(),
                   adPolicy(options.ads),
                   {},
                   options.balance});
    content::build(m_world);
    if (options.autopilot) {
        // The autopilot is given m_races for its lines; declared earlier in the class, that stream
        // outlives it.
        m_autopilot = std::make_unique<autopilot::Autopilot>(
            m_world, m_races, autopilot::AutopilotProfile{}, options.seed, options.races);
    }
    // The hook keeps a bare pointer to this object, which therefore must stay in place while the
    // front end runs frames. The phone is served in every such call, also after the autopilot is
    // done.
    m_frontEnd.setBeforeStep([this] {
        m_phone.frame();
        if (m_autopilot && !m_autopilot->done()) {
            m_autopilot->beforeFrame();
        }
    });
}

std::string WebGame::state() {
    // Either pointer may be null; the screen's name is then empty or settled is false, and nothing
    // is read through the null one.
    const A_Scena* screen = C_Core::mc_scenaActive;
    const C_Core* core = C_Core::mc_this;
    // Start-up done, no screen switch and no change of the garage's car under way.
    const bool settled = core && screen && core->mc_fader &&
                         !core->mc_fader->gameObject().activeInHierarchy() &&
                         !C_Menu_Cars::m_isCarShow;
    // "pointer" becomes an array of x, y and held, while the pairs that start with a text become
    // the object's keys. "autopilotDone" is false without an autopilot too. "stored" is read back
    // from the page's storage, so it shows what was saved, and is empty when there is nothing.
    nlohmann::json state{
        {"frames", m_frontEnd.frames()},
        {"analytics", m_analytics->events().size()},
        {"steps", m_world.frame()},
        {"paused", m_frontEnd.paused()},
        {"ended", m_frontEnd.ended()},
        {"screen", screen ? screen->gameObject().name() : ""},
        {"settled", settled},
        {"side", C_GameCar::m_carPosSide.value()},
        {"speed", C_GameCar::m_speedCur.value()},
        {"speedUp", C_GameCar::m_isSpeedUp.value()},
        {"botCars", botCarsOnTheRoad()},
        {"sound", soundState(m_world)},
        {"pointer",
         {m_world.pointer().position().x, m_world.pointer().position().y,
          m_world.pointer().held()}},
        {"frameWork", m_frontEnd.frameWork()},
        {"draws", m_frontEnd.renderer().drawCount()},
        {"autopilotDone", m_autopilot && m_autopilot->done()},
        {"races", m_races.str()},
        {"stored", engine::web::WebPage::load(m_storageKey).value_or("")},
        {"overlay", overlayState()},
    };
    return state.dump();
}

nlohmann::json WebGame::overlayState() {
    using platform::ads::AdNetwork;
    using platform::ads::FullScreenAd;
    const engine::Letterbox& box = m_frontEnd.letterbox();
    const double ratio = engine::web::WebPage::pixelRatio();
    overlay::GameOverlays& overlays = m_services.overlays();
    // Made an array from the start, so that no banners gives [] and not null.
    nlohmann::json banners = nlohmann::json::array();
    for (const platform::ads::BannerView* banner : AdNetwork::visibleBanners()) {
        const engine::Rect rect = overlay::AdOverlay::bannerRect(*banner, box);
        // A banner without an area is left out of the list.
        if (rect.width > 0 && rect.height > 0) {
            banners.push_back(rectJson(rect, ratio));
        }
    }
    nlohmann::json fullScreen = nullptr;
    if (const FullScreenAd* ad = AdNetwork::shownAd()) {
        const bool rewarded = ad->kind() == FullScreenAd::Kind::RewardedVideo;
        // The button is laid out for a game area of this size with its origin at the top left,
        // hence the shift by onCanvas() before the division by the ratio.
        const engine::Rect close = overlay::AdOverlay::closeButton(
            {static_cast<float>(box.width()), static_cast<float>(box.height())});
        fullScreen = {
            {"kind", rewarded ? "rewarded" : "interstitial"},
            {"close", rectJson(onCanvas(close, box), ratio)},
            {"countdown", rewarded ? nlohmann::json(overlays.ads().countdown(engine::Clock::time()))
                                   : nlohmann::json(nullptr)}};
    }
    nlohmann::json dialog = nullptr;
    const overlay::DialogOverlay& dialogs = overlays.dialogs();
    // The request is dereferenced only once a layout has been drawn, which relies on a drawn
    // dialog still having its request.
    if (const overlay::DialogOverlay::Layout* drawn = dialogs.drawn()) {
        const overlay::DialogRequest& request = *dialogs.shown();
        nlohmann::json buttons = nlohmann::json::array();
        // Buttons and their texts are paired by index up to the shorter list: 2 drawn for 3
        // requested gives 2.
        for (size_t i = 0; i < drawn->buttons.size() && i < request.buttons.size(); ++i) {
            nlohmann::json button = rectJson(onCanvas(drawn->buttons[i], box), ratio);
            button["text"] = request.buttons[i].text;
            buttons.push_back(button);
        }
        dialog = {{"title", request.title},
                  {"message", request.message},
                  {"panel", rectJson(onCanvas(drawn->panel, box), ratio)},
                  {"buttons", buttons}};
    }
    const std::string* toast = overlays.toasts().visible(engine::Clock::time());
    return {{"gameArea", rectJson(box.area(), ratio)},
            {"banners", banners},
            {"fullScreen", fullScreen},
            {"dialog", dialog},
            {"toast", toast ? nlohmann::json(*toast) : nlohmann::json(nullptr)}};
}

std::string WebGame::where(const std::string& name) {
    // No point to touch gives the text null, which the page can parse as JSON like any other
    // answer.
    const std::optional<engine::Vec2> point = frontend::TouchPoint::onObject(m_world, name);
    if (!point) {
        return "null";
    }
    const engine::Vec2 drawable = m_frontEnd.letterbox().toDrawable(*point);
    const double ratio = engine::web::WebPage::pixelRatio();
    return nlohmann::json{{"x", drawable.x / ratio}, {"y", drawable.y / ratio}}.dump();
}

std::string WebGame::bounds(const std::string& name) {
    const engine::GameObject* object = m_world.find(name);
    const auto* collider = object ? object->getComponent<engine::BoxCollider>() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    // An unknown name ends here too, as it leaves the collider null.
    if (!collider || !collider->isActiveAndEnabled() || !camera) {
        return "null";
    }
    const engine::Vec3 centre = collider->worldCenter();
    const engine::Vec3 size = collider->worldSize();
    const engine::Letterbox& box = m_frontEnd.letterbox();
    // The corner at side -1 or 1: a centre x of 4 and a width of 2 give 3 and 5. Both corners take
    // the centre's depth, so the box's thickness does not count.
    const auto corner = [&](float side) {
        const engine::Vec3 screen = camera->worldToScreenPoint(
            {centre.x + side * size.x / 2, centre.y + side * size.y / 2, centre.z});
        return box.toDrawable({screen.x, screen.y});
    };
    const engine::Vec2 a = corner(-1), b = corner(1);
    // The two corners may come out in either order on the page: y values of 500 and 300 give a top
    // of 300 and a height of 200.
    const engine::Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x),
                            std::abs(a.y - b.y)};
    return rectJson(rect, engine::web::WebPage::pixelRatio()).dump();
}

} // namespace app::web
