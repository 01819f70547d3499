#pragma once
// The touch ray every screen casts when the pointer goes down: from the main camera through the
// pointer against the box colliders (up to 50 units), into the shared hit record C_Core::m_hit.
namespace engine {
class GameObject;
}

class C_GameTouch {
public:
    C_GameTouch() = delete;

    // The object whose collider the ray hit; null on a miss.
    static engine::GameObject* f_CastPointer();
};
