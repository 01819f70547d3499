#pragma once
// 2D trigger boxes and their contacts. Once per frame every pair of boxes (enabled, on
// objects active in the hierarchy, at least one a trigger, on two different objects) is
// tested; a pair that overlaps now and did not in the last test is a contact. It is
// delivered as onTriggerEnter2D(other collider) to every active, enabled component of
// both objects, in the order the boxes were created. A pair that stops overlapping, or
// whose box was inactive or disabled in a test, makes a new contact when it overlaps again.
//
// Only the active boxes are visited: a box joins the sweep list when it becomes active
// and enabled and leaves it when it stops. The list stays sorted along one axis between
// frames (sort and sweep), so a frame costs about the active boxes plus their overlaps.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

class TriggerSystem {
public:
    TriggerSystem();

    // Returns the box's creation serial, which orders its pairs.
    uint64_t add(Collider2D& collider);
    void remove(Collider2D& collider);
    // The box became, or stopped being, active and enabled.
    void activityChanged(Collider2D& collider);
    // Reports the pairs that started to overlap since the last call.
    void dispatchContacts();

    size_t activeCount() const { return m_active.size(); }

private:
    struct Candidate {
        Collider2D* collider;
        uint64_t id;
        float lo, hi; // extent along the sweep axis
        Rect bounds;
        bool trigger;
    };
    struct Pair {
        uint64_t first, second; // first < second
        Collider2D* a;
        Collider2D* b;
    };

    void refreshCandidates();
    void sortAlongAxis();
    void findOverlaps();
    void addPair(const Candidate& x, const Candidate& y);
    bool wasTouching(const Pair& pair) const;
    void deliver(const Pair& pair);
    static void deliverTo(Collider2D& receiver, Collider2D& other);

    uint64_t m_nextId = 1;
    bool m_sweepAlongY = false;
    // Reused every frame so that a running scene does not allocate.
    std::vector<Candidate> m_active; // sorted by lo after refreshCandidates
    std::vector<Pair> m_touching;    // sorted by (first, second)
    std::vector<Pair> m_current;
    std::vector<Pair> m_entered;
};

} // namespace engine
