#pragma once
// The game's own dialog, wherever the system's message box cannot be shown (and in the
// browser page, which has none): drawn over the dimmed game area, a panel with the title,
// the message and the request's buttons side by side, every text fitted into its place. A
// click on a button answers with it, Enter answers with the first button (as the system
// box does) and Escape with the dismiss answer; Space answers nothing, so that a player
// still steering with it never answers by accident. While a dialog is up it takes every
// press and key; dialogs asked meanwhile wait their turn.
#include "app/overlay/DialogRequest.h"
#include "engine/app/GuiTextFit.h"
#include "engine/base/Math.h"
#include "engine/input/ControlKey.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Letterbox;
class OverlayCanvas;
} // namespace engine

namespace app::overlay {

class DialogOverlay {
public:
    using Answer = std::function<void(int answer)>;

    // Where the parts of a dialog go, in pixels of the game area, origin top left.
    struct Layout {
        engine::Rect panel;
        engine::Vec2 titleAt; // centre of the title
        engine::GuiTextFit::Fitted title;
        engine::Vec2 messageAt; // centre of the message
        engine::GuiTextFit::Fitted message;
        std::vector<engine::Rect> buttons; // in the request's order
    };

    static Layout layout(const DialogRequest& request, engine::Vec2 areaSize,
                         const engine::GuiTextFit::Measure& measure);

    // Puts the dialog up, or behind the ones up already; `answer` gets the player's choice.
    void open(DialogRequest request, Answer answer);
    bool up() const { return !m_waiting.empty(); }
    // The dialog on screen; null when none.
    const DialogRequest* shown() const { return up() ? &m_waiting.front().request : nullptr; }
    // Where the dialog on screen was last drawn; null when none is, or not yet.
    const Layout* drawn() const { return m_drawn ? &*m_drawn : nullptr; }
    // True when a dialog came up since the last call.
    bool update();

    // A press at a point of the game area (pixels, origin top left), on the layout last
    // drawn; true while a dialog is up (it takes every press).
    bool press(engine::Vec2 areaPoint);
    // A control key went down; true while a dialog is up (it takes every key).
    bool key(engine::ControlKey key);

    void draw(engine::OverlayCanvas& canvas, const engine::Letterbox& box);

private:
    struct Waiting {
        DialogRequest request;
        Answer answer;
    };

    void answer(int chosen);

    std::deque<Waiting> m_waiting;
    std::optional<Layout> m_drawn; // of the dialog on screen
    bool m_cameUp = false;
};

} // namespace app::overlay
