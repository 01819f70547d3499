/*
 * Turns a label into one text draw item in screen space, placed by the camera view and styled from
 * the label's settings.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawItem.h"

#include <cmath>

namespace engine {

bool TextLabel::fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const {
    if (m_text.empty()) {
        return false;
    }
    const Vec3 screen = view.toScreen(transform().position());
    startItem(item, DrawKind::Text);
    item.color = color();
    // The item borrows the label's string, so the label must outlive it with its text unchanged.
    item.text = &m_text;
    item.position = {screen.x, screen.y};
    // A mirrored object has a negative vertical scale; the absolute value keeps the size positive.
    item.fontSize = m_fontSize * std::abs(transform().lossyScale().y) * view.pixelsPerUnit();
    item.rotation = transform().rotationZ();
    item.alignment = m_alignment;
    item.anchor = m_anchor;
    return true;
}

} // namespace engine
