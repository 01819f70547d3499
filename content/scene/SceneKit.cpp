/*
 * Creates objects in the world the kit was built with and fits them with single components. The
 * named helpers go through object(), which sets the parent and local position, and then add a
 * sprite renderer or a text label. The static helpers work on an object that already exists and
 * need no world, so they can follow either kind of call. Component helpers return what they added,
 * which lets a layout go on configuring it.
 */
#include "content/scene/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/world/World.h"

namespace content {

// The parent is a pointer because it may be null: the shell makes its cameras and its root that
// way, without a parent.
engine::GameObject& SceneKit::object(std::string _name, engine::GameObject* _parent,
                                     engine::Vec3 _localPosition) const {
    engine::GameObject& made = m_world.createObject(std::move(_name), _parent);
    made.transform().setLocalPosition(_localPosition);
    return made;
}

engine::SpriteRenderer& SceneKit::sprite(std::string _name, engine::GameObject& _parent,
                                         engine::Vec3 _localPosition, SpriteRef _sprite,
                                         engine::Color _color) const {
    return addSprite(object(std::move(_name), &_parent, _localPosition), std::move(_sprite),
                     _color);
}

engine::SpriteRenderer& SceneKit::addSprite(engine::GameObject& _object, SpriteRef _sprite,
                                            engine::Color _color) {
    auto& renderer = _object.addComponent<engine::SpriteRenderer>();
    renderer.setSprite(std::move(_sprite));
    renderer.setColor(_color);
    return renderer;
}

engine::TextLabel& SceneKit::label(std::string _name, engine::GameObject& _parent,
                                   engine::Vec3 _localPosition, std::string _text, float _fontSize,
                                   engine::Color _color) const {
    auto& text =
        object(std::move(_name), &_parent, _localPosition).addComponent<engine::TextLabel>();
    text.setText(std::move(_text));
    text.setFontSize(_fontSize);
    text.setColor(_color);
    return text;
}

engine::BoxCollider& SceneKit::addBox(engine::GameObject& _object, engine::Vec2 _size,
                                      std::string _tag) {
    _object.setTag(std::move(_tag));
    auto& box = _object.addComponent<engine::BoxCollider>();
    // The caller gives a flat size; the third dimension is the shared kBoxDepth.
    box.setSize({_size.x, _size.y, kBoxDepth});
    return box;
}

engine::BoxCollider& SceneKit::addBoxOverSprite(engine::GameObject& _object, std::string _tag) {
    const auto* renderer = _object.getComponent<engine::SpriteRenderer>();
    const engine::Vec2 size =
        renderer && renderer->sprite() ? renderer->sprite()->worldSize() : engine::Vec2{0.1f, 0.1f};
    return addBox(_object, size, std::move(_tag));
}

// Flat counterpart of addBox: the 2D collider takes the size as it is, with no depth.
engine::BoxCollider2D& SceneKit::addTrigger(engine::GameObject& _object, engine::Vec2 _size,
                                            std::string _tag) {
    _object.setTag(std::move(_tag));
    auto& box = _object.addComponent<engine::BoxCollider2D>();
    box.setSize(_size);
    return box;
}

} // namespace content
