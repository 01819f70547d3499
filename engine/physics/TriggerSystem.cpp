#include "engine/physics/TriggerSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
} // namespace

TriggerSystem::TriggerSystem() {
    m_colliders.reserve(64);
    m_candidates.reserve(64);
    m_touching.reserve(64);
    m_current.reserve(64);
    m_entered.reserve(64);
}

void TriggerSystem::add(Collider2D& collider) {
    m_colliders.push_back({&collider, m_nextId++});
}

void TriggerSystem::remove(Collider2D& collider) {
    std::erase_if(m_colliders, [&](const Entry& e) { return e.collider == &collider; });
    std::erase_if(m_touching, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

void TriggerSystem::dispatchContacts() {
    collectCandidates();
    findOverlaps();
    m_touching.swap(m_current);
    // Handlers may deactivate, move or destroy things: the pairs are fixed by now and
    // every delivery checks again that both boxes still take part.
    for (const Pair& pair : m_entered) {
        deliver(pair);
    }
}

void TriggerSystem::collectCandidates() {
    m_candidates.clear();
    for (const Entry& e : m_colliders) {
        if (e.collider->isActiveAndEnabled()) {
            m_candidates.push_back(
                {e.collider, e.id, e.collider->worldBounds(), e.collider->isTrigger()});
        }
    }
}

// Candidates are in ascending id order, so the pairs come out sorted by (first, second).
void TriggerSystem::findOverlaps() {
    m_current.clear();
    m_entered.clear();
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        const Candidate& a = m_candidates[i];
        for (size_t j = i + 1; j < m_candidates.size(); ++j) {
            const Candidate& b = m_candidates[j];
            if ((!a.trigger && !b.trigger) ||
                &a.collider->gameObject() == &b.collider->gameObject() ||
                !overlaps(a.bounds, b.bounds)) {
                continue;
            }
            const Pair pair{a.id, b.id, a.collider, b.collider};
            m_current.push_back(pair);
            if (!wasTouching(pair)) {
                m_entered.push_back(pair);
            }
        }
    }
}

bool TriggerSystem::wasTouching(const Pair& pair) const {
    auto it = std::lower_bound(m_touching.begin(), m_touching.end(), pair,
                               [](const Pair& x, const Pair& y) {
                                   return std::tie(x.first, x.second) < std::tie(y.first, y.second);
                               });
    return it != m_touching.end() && it->first == pair.first && it->second == pair.second;
}

void TriggerSystem::deliver(const Pair& pair) {
    deliverTo(*pair.a, *pair.b);
    deliverTo(*pair.b, *pair.a);
}

void TriggerSystem::deliverTo(Collider2D& receiver, Collider2D& other) {
    GameObject& object = receiver.gameObject();
    const size_t count = object.components().size(); // components added by a handler wait
    for (size_t i = 0; i < count; ++i) {
        if (!receiver.isActiveAndEnabled() || !other.isActiveAndEnabled()) {
            return;
        }
        Component& component = *object.components()[i];
        if (component.isActiveAndEnabled()) {
            component.onTriggerEnter2D(other);
        }
    }
}

} // namespace engine
