/*
 * Matches clicks queued before a GUI pass to the buttons drawn in it. beginFrame() must come
 * before the button() calls, and it drops clicks the previous pass left unused.
 */
#include "engine/app/Gui.h"

#include <algorithm>

namespace engine {

void Gui::beginFrame() {
    m_buttons.clear();
    m_active.swap(m_scripted);
    m_scripted.clear();
    m_clickActive = m_hasClick;
    m_hasClick = false;
}

bool Gui::button(Rect rect, const std::string& label) {
    m_buttons.push_back({rect, label});
    auto it = std::find(m_active.begin(), m_active.end(), label);
    if (it != m_active.end()) {
        m_active.erase(it);
        return true;
    }
    if (m_clickActive && rect.contains(m_clickPoint)) {
        // Where buttons overlap, the first one drawn takes the click.
        m_clickActive = false;
        return true;
    }
    return false;
}

} // namespace engine
