#include "app/frontend/FrontEndServices.h"

#include "engine/backends/FrontEnd.h"
#include "engine/base/Clock.h"
#include "platform/ads/AdNetwork.h"

#include <memory>

namespace app::frontend {
namespace {

using overlay::DialogRequest;
using overlay::OverlayDialogPresenter;

// A box of the system's takes the mouse and keys: their releases went to it, not to the game.
OverlayDialogPresenter::Ask askThenLetGo(OverlayDialogPresenter::Ask ask,
                                         engine::FrontEnd& frontEnd) {
    if (!ask) {
        return nullptr;
    }
    return [ask = std::move(ask), &frontEnd](const DialogRequest& request) {
        const std::optional<int> answer = ask(request);
        frontEnd.letGo();
        return answer;
    };
}

} // namespace

FrontEndServices::FrontEndServices(engine::World& world, engine::FrontEnd& frontEnd,
                                   Options options)
    : m_frontEnd(frontEnd), m_screenDensity(std::move(options.screenDensity)), m_keys(world),
      m_dialogs(RunServices::presentDialogs(
          std::make_unique<OverlayDialogPresenter>(askThenLetGo(std::move(options.ask), frontEnd),
                                                   m_overlays.dialogs(), m_overlays.toasts()))) {
    m_frontEnd.setHooks(this);
}

FrontEndServices::~FrontEndServices() {
    m_frontEnd.setHooks(nullptr);
}

void FrontEndServices::beginFrame() {
    if (m_screenDensity) {
        platform::ads::AdNetwork::setScreenDensity(m_screenDensity());
    }
    if (m_overlays.update(engine::Clock::time())) {
        // The game lets go of whatever it held when the dialog or ad came up.
        m_frontEnd.letGo();
    }
}

// While a dialog or a full-screen ad is up it takes every press, move, release and key
// going down; otherwise a press on a banner is the banner's. A key going up always
// reaches the keyboard controls: a key held before the dialog or ad came up is let go.
bool FrontEndServices::filter(const engine::InputEvent& event, const engine::Letterbox& box) {
    using Kind = engine::InputEvent::Kind;
    const bool covered = m_overlays.covering();
    switch (event.kind) {
    case Kind::Press:
        return m_overlays.press(box.toDrawable(event.point), box, engine::Clock::time()) || covered;
    case Kind::KeyDown:
        if (covered) {
            m_overlays.key(event.key);
        }
        return covered;
    case Kind::KeyUp:
        return false;
    case Kind::Move:
    case Kind::Release:
        break;
    }
    return covered;
}

engine::Letterbox FrontEndServices::layout(engine::PixelSize shape, int drawableWidth,
                                           int drawableHeight) {
    return overlay::GameOverlays::layout(shape, drawableWidth, drawableHeight);
}

void FrontEndServices::drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    m_overlays.drawOverlay(canvas, box, engine::Clock::time());
}

void FrontEndServices::drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    overlay::GameOverlays::drawOnWindow(canvas, box);
}

} // namespace app::frontend
