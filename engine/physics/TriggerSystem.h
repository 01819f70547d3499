#pragma once
// 2D trigger boxes and their contacts. Once per frame every pair of boxes (enabled, on
// objects active in the hierarchy, at least one a trigger, on two different objects) is
// tested; a pair that overlaps now and did not in the last test is a contact. It is
// delivered as onTriggerEnter2D(other collider) to every active, enabled component of
// both objects, in the order the boxes were created. A pair that stops overlapping, or
// whose box was inactive or disabled in a test, makes a new contact when it overlaps again.
//
// Only the active boxes are visited: a box joins the active list when it becomes active
// and enabled and leaves it when it stops. A few dozen are tested pair by pair; more are
// sorted into a uniform grid of cells
// about twice the mean box size, and only boxes sharing a cell are tested, so a frame
// costs about the active boxes plus their overlaps. Boxes that cover many cells (or
// have no finite extent) are tested against every other box.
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
    // Pairs that overlapped in the last test.
    size_t touchingCount() const { return m_touching.size(); }

    struct Pair {
        uint64_t first, second; // first < second
        Collider2D* a;
        Collider2D* b;
    };

private:
    struct Candidate {
        Collider2D* collider;
        uint64_t id;
        Rect bounds;
        bool trigger;
        bool big; // tested against every other box instead of through the grid
        int cellX0, cellY0, cellX1, cellY1;
    };
    struct Grid {
        float originX = 0, originY = 0, cell = 1;
        double perCell = 1; // 1 / cell
        int columns = 1, rows = 1;
        int column(float x) const;
        int row(float y) const;
    };

    void refreshCandidates();
    void planGrid();
    void fillGrid();
    void findOverlaps();
    void findInCell(int column, int row);
    void findWithBigBoxes();
    void addPair(const Candidate& x, const Candidate& y);
    void indexTouching();
    bool wasTouching(const Pair& pair) const;
    void deliver(const Pair& pair);
    static void deliverTo(Collider2D& receiver, Collider2D& other);

    uint64_t m_nextId = 1;
    Grid m_grid;
    // Reused every frame so that a running scene does not allocate.
    std::vector<Candidate> m_active;
    std::vector<uint32_t> m_cellStart; // per cell, into m_cellItems; one more at the end
    // A box as a cell holds it: its extent and first cell beside it, for a tight loop.
    struct CellItem {
        float minX, minY, maxX, maxY;
        int cellX0, cellY0;
        uint32_t index; // into m_active
    };
    std::vector<CellItem> m_cellItems;
    std::vector<uint32_t> m_cellFill; // where the next item of each cell goes
    std::vector<uint32_t> m_big;
    std::vector<Pair> m_touching;       // the pairs of the last test
    std::vector<uint32_t> m_touchSlots; // open-addressed index of m_touching (index + 1)
    std::vector<Pair> m_current;
    std::vector<Pair> m_entered; // sorted by (first, second)
};

} // namespace engine
