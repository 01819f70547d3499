#pragma once
// Immediate-mode GUI: during a frame's GUI pass components draw buttons in screen
// rectangles; a button returns true in the frame it was clicked. Headless runs
// script the clicks by label.
#include "engine/base/Math.h"

#include <string>
#include <vector>

namespace engine {

struct GuiButton {
    Rect rect; // screen pixels, origin top left
    std::string label;
};

class Gui {
public:
    bool button(Rect rect, const std::string& label);

    void beginFrame();
    // Headless: the next GUI pass reports a click on the first button with that label.
    void scriptClick(std::string label) { m_scripted.push_back(std::move(label)); }
    // Backends: a click at a screen point (origin top left) for the next GUI pass.
    void clickAt(Vec2 point) {
        m_clickPoint = point;
        m_hasClick = true;
    }
    const std::vector<GuiButton>& buttons() const { return m_buttons; }

private:
    std::vector<GuiButton> m_buttons;
    std::vector<std::string> m_scripted;
    std::vector<std::string> m_active;
    Vec2 m_clickPoint{};
    bool m_hasClick = false;
    bool m_clickActive = false;
};

} // namespace engine
