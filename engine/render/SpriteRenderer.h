#pragma once
// Draws a sprite at its object, tinted with the renderer's colour and optionally mirrored
// left to right about the object's position.
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

struct Sprite;

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    void setFlipX(bool flip) { m_flipX = flip; }

    bool fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const override;

private:
    std::shared_ptr<const Sprite> m_sprite;
    bool m_flipX = false;
};

} // namespace engine
