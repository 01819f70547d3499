#pragma once
// 2D trigger boxes and their contacts: an enter event when two boxes start to overlap.
#include <vector>

namespace engine {

class Collider2D;

class TriggerSystem {
public:
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    // Reports the pairs that started to overlap since the last call.
    void dispatchContacts();

private:
    std::vector<Collider2D*> m_colliders;
};

} // namespace engine
