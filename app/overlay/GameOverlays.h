#pragma once
// What a window or page run draws over the game, and who gets the player's presses and
// keys: the game's own dialog over everything, taking every press and key while it is up;
// the top-most full-screen ad, taking every press while it is up; the toasts; and the
// banners in strips of their own beside the game area, a press on one going to it. The
// front ends hand it their presses in drawable pixels and their control keys, lay their
// drawable area out with it and draw it through their renderer once the world is drawn.
#include "app/ControlKey.h"
#include "app/overlay/AdOverlay.h"
#include "app/overlay/DialogOverlay.h"
#include "app/overlay/ToastOverlay.h"
#include "engine/base/Math.h"
#include "engine/render/Letterbox.h"

namespace engine {
class OverlayCanvas;
}

namespace app::overlay {

class GameOverlays {
public:
    // Follows the ads and dialogs at that game time; true when a dialog or a full-screen
    // ad came up since the last call: the game then lets go of whatever it held.
    bool update(float now);
    // Whether a dialog or a full-screen ad covers the game: the game then gets no press,
    // move, release or key.
    bool covering() const;
    // A press at a drawable point (pixels, origin top left) of the area laid out so;
    // true when an overlay took it or it lies outside the game area: the game gets it
    // only when false.
    bool press(engine::Vec2 drawablePoint, const engine::Letterbox& box, float now);
    // A control key went down; true when an overlay took it (a dialog answers Enter with
    // its first button and Escape with its dismiss answer).
    bool key(ControlKey key);

    // The drawable area's layout, with a strip for each side that shows a banner.
    static engine::Letterbox layout(engine::PixelSize shape, int drawableWidth, int drawableHeight);
    // Over the game area: the full-screen ad, the toast, the dialog.
    void drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box, float now);
    // Over the whole drawable area: the banners.
    static void drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box);

    ToastOverlay& toasts() { return m_toasts; }
    AdOverlay& ads() { return m_ads; }
    DialogOverlay& dialogs() { return m_dialogs; }
    const DialogOverlay& dialogs() const { return m_dialogs; }

private:
    ToastOverlay m_toasts;
    AdOverlay m_ads;
    DialogOverlay m_dialogs;
};

} // namespace app::overlay
