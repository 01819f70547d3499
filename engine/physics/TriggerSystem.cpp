#include "engine/physics/TriggerSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace engine {
namespace {
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
bool pairLess(uint64_t af, uint64_t as, uint64_t bf, uint64_t bs) {
    return std::tie(af, as) < std::tie(bf, bs);
}
} // namespace

TriggerSystem::TriggerSystem() {
    m_active.reserve(64);
    m_touching.reserve(64);
    m_current.reserve(64);
    m_entered.reserve(64);
}

uint64_t TriggerSystem::add(Collider2D& collider) {
    const uint64_t id = m_nextId++;
    if (collider.isActiveAndEnabled()) {
        m_active.push_back({&collider, id, 0, 0, {}, collider.isTrigger()});
    }
    return id;
}

void TriggerSystem::remove(Collider2D& collider) {
    std::erase_if(m_active, [&](const Candidate& c) { return c.collider == &collider; });
    std::erase_if(m_touching, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

void TriggerSystem::activityChanged(Collider2D& collider) {
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [&](const Candidate& c) { return c.collider == &collider; });
    const bool listed = it != m_active.end();
    if (collider.isActiveAndEnabled() && !listed) {
        m_active.push_back({&collider, collider.triggerId(), 0, 0, {}, collider.isTrigger()});
    } else if (!collider.isActiveAndEnabled() && listed) {
        m_active.erase(it);
    }
}

void TriggerSystem::dispatchContacts() {
    refreshCandidates();
    findOverlaps();
    m_touching.swap(m_current);
    // Handlers may deactivate, move or destroy things: the pairs are fixed by now and
    // every delivery checks again that both boxes still take part.
    for (const Pair& pair : m_entered) {
        deliver(pair);
    }
}

void TriggerSystem::refreshCandidates() {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < m_active.size(); ++i) {
        Candidate& c = m_active[i];
        c.bounds = c.collider->worldBounds();
        c.trigger = c.collider->isTrigger();
        if (i == 0) {
            minX = maxX = c.bounds.x;
            minY = maxY = c.bounds.y;
        }
        minX = std::min(minX, c.bounds.x);
        maxX = std::max(maxX, c.bounds.x);
        minY = std::min(minY, c.bounds.y);
        maxY = std::max(maxY, c.bounds.y);
    }
    // Sweep along the axis the boxes are spread over most.
    const bool alongY = maxY - minY > maxX - minX;
    const bool axisChanged = alongY != m_sweepAlongY;
    m_sweepAlongY = alongY;
    for (Candidate& c : m_active) {
        c.lo = alongY ? c.bounds.y : c.bounds.x;
        c.hi = alongY ? c.bounds.y + c.bounds.height : c.bounds.x + c.bounds.width;
        if (!(c.lo <= c.hi)) { // a box without a usable extent overlaps nothing
            c.lo = c.hi = std::numeric_limits<float>::infinity();
        }
    }
    if (axisChanged) {
        std::sort(m_active.begin(), m_active.end(),
                  [](const Candidate& a, const Candidate& b) { return a.lo < b.lo; });
    } else {
        sortAlongAxis();
    }
}

// Insertion sort: boxes move little between frames, so the list is nearly sorted.
void TriggerSystem::sortAlongAxis() {
    for (size_t i = 1; i < m_active.size(); ++i) {
        if (!(m_active[i].lo < m_active[i - 1].lo)) {
            continue;
        }
        Candidate moving = m_active[i];
        size_t j = i;
        while (j > 0 && moving.lo < m_active[j - 1].lo) {
            m_active[j] = m_active[j - 1];
            --j;
        }
        m_active[j] = moving;
    }
}

// Boxes are sorted by their low end, so the boxes after one that can still overlap it
// are those starting before its high end. The pairs are put in (first, second) order.
void TriggerSystem::findOverlaps() {
    m_current.clear();
    m_entered.clear();
    for (size_t i = 0; i < m_active.size(); ++i) {
        const Candidate& a = m_active[i];
        for (size_t j = i + 1; j < m_active.size() && m_active[j].lo < a.hi; ++j) {
            addPair(a, m_active[j]);
        }
    }
    std::sort(m_current.begin(), m_current.end(), [](const Pair& x, const Pair& y) {
        return pairLess(x.first, x.second, y.first, y.second);
    });
    for (const Pair& pair : m_current) {
        if (!wasTouching(pair)) {
            m_entered.push_back(pair);
        }
    }
}

void TriggerSystem::addPair(const Candidate& x, const Candidate& y) {
    if ((!x.trigger && !y.trigger) || &x.collider->gameObject() == &y.collider->gameObject() ||
        !overlaps(x.bounds, y.bounds)) {
        return;
    }
    if (x.id < y.id) {
        m_current.push_back({x.id, y.id, x.collider, y.collider});
    } else {
        m_current.push_back({y.id, x.id, y.collider, x.collider});
    }
}

bool TriggerSystem::wasTouching(const Pair& pair) const {
    auto it = std::lower_bound(m_touching.begin(), m_touching.end(), pair,
                               [](const Pair& x, const Pair& y) {
                                   return pairLess(x.first, x.second, y.first, y.second);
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
