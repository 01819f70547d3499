#include "app/overlay/GameOverlays.h"

namespace app::overlay {

bool GameOverlays::update(float now) {
    const bool adCameUp = m_ads.update(now);
    return m_dialogs.update() || adCameUp;
}

bool GameOverlays::covering() const {
    return m_dialogs.up() || AdOverlay::fullScreenUp();
}

bool GameOverlays::press(engine::Vec2 drawablePoint, const engine::Letterbox& box, float now) {
    if (m_dialogs.up()) {
        return m_dialogs.press(box.toArea(box.toScreen(drawablePoint)));
    }
    // Outside the game area (a banner's strip, a bar beside the game) a press is never the
    // game's, whether or not an ad is there.
    return m_ads.press(drawablePoint, box, now) || !box.area().contains(drawablePoint);
}

bool GameOverlays::key(ControlKey key) {
    if (m_dialogs.up()) {
        return m_dialogs.key(key);
    }
    return AdOverlay::fullScreenUp();
}

engine::Letterbox GameOverlays::layout(engine::PixelSize shape, int drawableWidth,
                                       int drawableHeight) {
    return AdOverlay::layout(shape, drawableWidth, drawableHeight);
}

void GameOverlays::drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box,
                               float now) {
    m_ads.drawFullScreen(canvas, box, now);
    m_toasts.draw(canvas, box, now);
    m_dialogs.draw(canvas, box);
}

void GameOverlays::drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    AdOverlay::drawBanners(canvas, box);
}

} // namespace app::overlay
