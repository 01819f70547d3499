#pragma once
// The work behind TriggerSystem: which active boxes overlap, frame after frame.
//
// Only the active boxes are visited: a box joins the active list when it becomes active
// and enabled and leaves it when it stops. A few dozen are tested pair by pair; more are
// kept in a grid whose cells are two to four times the mean box size (see TriggerGrid),
// where a box moves only when the cells it covers change, and only a trigger and a box
// sharing a cell with it are tested, so a frame costs about the active boxes plus their overlaps.
// Boxes that cover many cells (or have no finite extent) are tested against every other.
#include "engine/base/Math.h"
#include "engine/physics/detail/TriggerGrid.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;

class TriggerContacts {
public:
    TriggerContacts();

    // Returns the box's creation serial, which orders its pairs.
    uint64_t add(Collider2D& collider);
    void remove(Collider2D& collider);
    // The box became, or stopped being, active and enabled.
    void activityChanged(Collider2D& collider);
    // Reports the pairs that started to overlap since the last call.
    void dispatchContacts();

    // Pairs that overlapped in the last test.
    size_t touchingCount() const { return m_touching.size(); }

    struct Pair {
        uint64_t first, second; // first < second
        Collider2D* a;
        Collider2D* b;
    };

private:
    // What the cell search reads of an active box, beside the others in m_boxes. With the
    // corners as (minX, minY, -maxX, -maxY), one four-lane compare with another box's
    // reach tells whether the two overlap.
    using Lanes = TriggerGrid::Lanes;
    struct Box {
        Lanes corners;
        int cellX0, cellY0; // the first cell it covers
        float minX() const { return corners[0]; }
        float minY() const { return corners[1]; }
        float maxX() const { return -corners[2]; }
        float maxY() const { return -corners[3]; }
        // (maxX, maxY, -minX, -minY): another box overlaps this one when its corners are
        // below the reach in every lane.
        Lanes reach() const { return Lanes{-corners[2], -corners[3], -corners[0], -corners[1]}; }
    };
    struct Candidate {
        Collider2D* collider;
        const GameObject* object; // the collider's, kept for the pair test
        uint64_t id;
        TriggerGrid::Range cells{}; // in the grid while inGrid
        TriggerGrid::Stay stay{};   // the same cells, for the quick test
        bool trigger = false;
        bool finite = false;
        bool big = false;    // tested against every other box instead of through the grid
        bool inGrid = false; // listed in the cells of `cells`
    };

    void append(Collider2D& collider, uint64_t id);
    void removeAt(size_t index);
    void refreshCandidates();
    bool planGrid(double extents, size_t counted);
    void dropGrid();
    void place(uint32_t index);
    void leaveGrid(uint32_t index);
    void findOverlaps();
    void findInCell(const TriggerGrid::Cell& cell);
    void findWithBigBoxes();
    void addPair(uint32_t x, uint32_t y);
    void indexTouching();
    bool wasTouching(const Pair& pair) const;
    void deliver(const Pair& pair);
    static void deliverTo(Collider2D& receiver, Collider2D& other);

    uint64_t m_nextId = 1;
    TriggerGrid m_grid;
    bool m_gridInUse = false;
    // Reused every frame so that a running scene does not allocate.
    std::vector<Candidate> m_active;
    std::vector<Box> m_boxes; // one per m_active entry
    std::vector<uint32_t> m_big;
    std::vector<Pair> m_touching;       // the pairs of the last test
    std::vector<uint32_t> m_touchSlots; // open-addressed index of m_touching (index + 1)
    std::vector<Pair> m_current;
    std::vector<Pair> m_entered; // sorted by (first, second)
};

} // namespace engine
