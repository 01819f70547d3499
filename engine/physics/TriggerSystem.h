#pragma once
// 2D trigger boxes and their contacts. Once per frame every pair of boxes (enabled, on
// objects active in the hierarchy, at least one a trigger, on two different objects) is
// tested; a pair that overlaps now and did not in the last test is a contact. It is
// delivered as onTriggerEnter2D(other collider) to every active, enabled component of
// both objects, in the order the boxes were created. A pair that stops overlapping, or
// whose box was inactive or disabled in a test, makes a new contact when it overlaps again.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

class TriggerSystem {
public:
    TriggerSystem();

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    // Reports the pairs that started to overlap since the last call.
    void dispatchContacts();

private:
    struct Entry {
        Collider2D* collider;
        uint64_t id; // creation serial: orders pairs and survives address reuse
    };
    struct Candidate {
        Collider2D* collider;
        uint64_t id;
        Rect bounds;
        bool trigger;
    };
    struct Pair {
        uint64_t first, second; // first < second
        Collider2D* a;
        Collider2D* b;
    };

    void collectCandidates();
    void findOverlaps();
    bool wasTouching(const Pair& pair) const;
    void deliver(const Pair& pair);
    static void deliverTo(Collider2D& receiver, Collider2D& other);

    std::vector<Entry> m_colliders; // ascending id
    uint64_t m_nextId = 1;
    // Reused every frame so that a running scene does not allocate.
    std::vector<Candidate> m_candidates;
    std::vector<Pair> m_touching; // sorted by (first, second)
    std::vector<Pair> m_current;
    std::vector<Pair> m_entered;
};

} // namespace engine
