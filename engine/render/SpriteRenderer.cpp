/*
 * Turns a sprite into a draw item, its quad placed around the pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawItem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <utility>

namespace engine {

bool SpriteRenderer::fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const {
    // Leaves before startItem, so the item stays untouched.
    if (!m_sprite) {
        return false;
    }
    startItem(item, DrawKind::Sprite);
    const Vec2 size = m_sprite->worldSize();
    Rect local{-m_sprite->pivot.x * size.x, -m_sprite->pivot.y * size.y, size.x, size.y};
    item.uv = m_sprite->uv();
    // Mirrors about the pivot: width 2 with pivot 0.25 spans -0.5 to 1.5, flipped -1.5 to 0.5.
    if (m_flipX) {
        local.x = -(local.x + local.width);
        std::swap(item.uv.left, item.uv.right);
    }
    item.color = color();
    item.image = m_sprite->image.get();
    item.imageId = item.image ? item.image->id() : 0;
    setLocalQuad(view, item, local);
    return true;
}

} // namespace engine
