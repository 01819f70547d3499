#pragma once
// Small helpers that the scene's layouts build their object trees with: named children
// at local positions, sprites, labels, touch boxes and trigger boxes.
#include "engine/base/Math.h"

#include <memory>
#include <string>

namespace engine {
class BoxCollider;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class TextLabel;
class Transform;
class World;
struct Sprite;
} // namespace engine

namespace content {

class SceneKit {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    // Depth of every touch box along the camera's view axis.
    static constexpr float kBoxDepth = 0.1f;

    explicit SceneKit(engine::World& _world) : m_world(_world) {}

    engine::World& world() const { return m_world; }
    engine::GameObject& object(std::string _name, engine::GameObject* _parent,
                               engine::Vec3 _localPosition = {}) const;
    // A child object showing a sprite.
    engine::SpriteRenderer& sprite(std::string _name, engine::GameObject& _parent,
                                   engine::Vec3 _localPosition, SpriteRef _sprite,
                                   engine::Color _color = {}) const;
    static engine::SpriteRenderer& addSprite(engine::GameObject& _object, SpriteRef _sprite,
                                             engine::Color _color = {});
    engine::TextLabel& label(std::string _name, engine::GameObject& _parent,
                             engine::Vec3 _localPosition, std::string _text, float _fontSize,
                             engine::Color _color = {}) const;
    // A touch box of that size (local units) on the object, which gets the tag.
    static engine::BoxCollider& addBox(engine::GameObject& _object, engine::Vec2 _size,
                                       std::string _tag);
    // A box the size of the object's sprite.
    static engine::BoxCollider& addBoxOverSprite(engine::GameObject& _object, std::string _tag);
    static engine::BoxCollider2D& addTrigger(engine::GameObject& _object, engine::Vec2 _size,
                                             std::string _tag);

private:
    engine::World& m_world;
};

} // namespace content
