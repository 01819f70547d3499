#pragma once
// Everything a page run adds to the game over the page's canvas: the host side's dialogs
// (quit, pop-ups) as the game's own dialog drawn in the canvas and its toasts, the ads on
// screen as overlays the player closes or clicks (taking the pointer and keys while one
// covers the game), the banners in strips of their own beside the game area, where a
// press is the banner's and never the game's, and the keyboard controls (Space / Enter on
// the race's touch area, Escape on the visible back or quit button). A banner is measured
// in CSS pixels, as a phone measures it in density-independent pixels.
//
// Make one once the app is made and keep it while the app runs; it must go before the
// app does. Making it installs the dialog presenter on the desktop host and the app's
// frame hooks; destroying it removes them (the host falls back to its headless presenter).
#include "app/overlay/GameOverlays.h"
#include "app/web/WebKeys.h"
#include "engine/backends/web/WebFrameHooks.h"

namespace engine {
class World;
}
namespace engine::web {
class WebApp;
}

namespace app::web {

class WebServices : public engine::web::WebFrameHooks {
public:
    WebServices(engine::World& world, engine::web::WebApp& app);
    ~WebServices() override;
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    void beginFrame() override;
    bool pointer(PointerEvent event, engine::Vec2 drawablePoint) override;
    engine::Letterbox layout(engine::PixelSize shape, int drawableWidth,
                             int drawableHeight) override;
    void drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box) override;
    void drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box) override;

    overlay::GameOverlays& overlays() { return m_overlays; }

private:
    engine::web::WebApp& m_app;
    overlay::GameOverlays m_overlays;
    WebKeys m_keys;
};

} // namespace app::web
