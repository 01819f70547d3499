#include "app/web/WebServices.h"

#include "app/overlay/OverlayDialogPresenter.h"
#include "engine/backends/web/WebApp.h"
#include "engine/backends/web/WebPage.h"
#include "engine/base/Clock.h"
#include "platform/ads/AdNetwork.h"
#include "platform/host/DesktopHost.h"

#include <memory>

namespace app::web {

WebServices::WebServices(engine::World& world, engine::web::WebApp& app)
    : m_app(app), m_keys(world) {
    platform::host::DesktopHost::setPresenter(std::make_unique<overlay::OverlayDialogPresenter>(
        nullptr, m_overlays.dialogs(), m_overlays.toasts()));
    m_app.setHooks(this);
}

WebServices::~WebServices() {
    m_app.setHooks(nullptr);
    platform::host::DesktopHost::setPresenter(nullptr);
}

void WebServices::beginFrame() {
    m_keys.beginFrame();
    platform::ads::AdNetwork::setScreenDensity(
        static_cast<float>(engine::web::WebPage::pixelRatio()));
    if (m_overlays.update(engine::Clock::time())) {
        // The game lets go of whatever it held when the dialog or ad came up.
        m_app.input().releaseAll();
    }
    m_keys.deliver(m_overlays);
}

// While a dialog or a full-screen ad is up it takes the pointer; otherwise a press on a
// banner is the banner's.
bool WebServices::pointer(PointerEvent event, engine::Vec2 drawablePoint) {
    const bool covered = m_overlays.covering();
    if (event != PointerEvent::Down) {
        return covered;
    }
    return m_overlays.press(drawablePoint, m_app.letterbox(), engine::Clock::time()) || covered;
}

engine::Letterbox WebServices::layout(engine::PixelSize shape, int drawableWidth,
                                      int drawableHeight) {
    return overlay::GameOverlays::layout(shape, drawableWidth, drawableHeight);
}

void WebServices::drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    m_overlays.drawOverlay(canvas, box, engine::Clock::time());
}

void WebServices::drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    overlay::GameOverlays::drawOnWindow(canvas, box);
}

} // namespace app::web
