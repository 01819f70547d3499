#pragma once
// Everything a window or page run adds to the game over its front end, the same for both:
// the game's overlays (the host's toasts and dialogs; the ads on screen as overlays the
// player closes or clicks; the banners in strips of their own beside the game area, where
// a press is the banner's and never the game's), which take every press and key while a
// dialog or full-screen ad covers the game, and the game lets go of what it held when one
// comes up; the keyboard controls (Space / Enter on the race's touch area, Escape on the
// visible back or quit button); and the host's dialogs, put before the player by `ask`
// where the front end has a way of its own (the desktop's message boxes), else drawn by
// the game's dialog overlay.
//
// Make one once the front end is up and keep it while the front end runs (declare it
// after the front end): it hooks into the front end's frames and presents the host's
// dialogs, and unhooks and hands the dialogs back to the host's headless presenter when
// it goes.
#include "app/RunServices.h"
#include "app/frontend/KeyboardControls.h"
#include "app/overlay/GameOverlays.h"
#include "app/overlay/OverlayDialogPresenter.h"
#include "engine/backends/FrameHooks.h"

#include <functional>

namespace engine {
class FrontEnd;
class World;
} // namespace engine

namespace app::frontend {

class FrontEndServices : public engine::FrameHooks {
public:
    struct Options {
        // Shows a dialog its own way; empty, or an empty answer: the dialog overlay shows it.
        // The game lets go of the pointer and keys once `ask` has answered.
        overlay::OverlayDialogPresenter::Ask ask;
        // Drawable pixels per point, as the banners are measured; empty: left as it is.
        std::function<float()> screenDensity;
    };

    FrontEndServices(engine::World& world, engine::FrontEnd& frontEnd, Options options = {});
    ~FrontEndServices() override;
    FrontEndServices(const FrontEndServices&) = delete;
    FrontEndServices& operator=(const FrontEndServices&) = delete;

    void beginFrame() override;
    bool filter(const engine::InputEvent& event, const engine::Letterbox& box) override;
    engine::Letterbox layout(engine::PixelSize shape, int drawableWidth,
                             int drawableHeight) override;
    void drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box) override;
    void drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box) override;

    overlay::GameOverlays& overlays() { return m_overlays; }

private:
    engine::FrontEnd& m_frontEnd;
    std::function<float()> m_screenDensity;
    overlay::GameOverlays m_overlays;
    KeyboardControls m_keys;
    RunServices::DialogScope m_dialogs; // after the overlays it shows dialogs on
};

} // namespace app::frontend
