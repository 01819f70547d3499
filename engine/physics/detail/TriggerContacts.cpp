#include "engine/physics/detail/TriggerContacts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {
bool finite(const auto& b) {
    return std::isfinite(b.minX()) && std::isfinite(b.minY()) && std::isfinite(b.maxX()) &&
           std::isfinite(b.maxY());
}
// b.minX < a.maxX, b.minY < a.maxY, a.minX < b.maxX and a.minY < b.maxY at once; a
// box that is not a number meets nothing.
bool below(TriggerGrid::Lanes corners, TriggerGrid::Lanes reach) {
    return TriggerGrid::all(corners < reach);
}
bool pairLess(const TriggerContacts::Pair& x, const TriggerContacts::Pair& y) {
    return std::tie(x.first, x.second) < std::tie(y.first, y.second);
}
// Every bit of both serials reaches the low bits, which pick the slot.
uint64_t pairHash(uint64_t first, uint64_t second) {
    uint64_t h = first * 0x9E3779B97F4A7C15ull + second;
    h = (h ^ (h >> 32)) * 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}
// A box spanning more cells than this is tested against every box instead.
constexpr int64_t kMostCellsPerBox = 16;
// Up to this many active boxes every pair is tested: cheaper than building the grid.
constexpr size_t kEveryPairUpTo = 32;
// Cell side over the mean box size, before rounding up to a power of two.
constexpr double kCellPerBox = 2.0;
} // namespace

TriggerContacts::TriggerContacts() {
    m_active.reserve(64);
    m_boxes.reserve(64);
    m_touching.reserve(64);
    m_current.reserve(64);
    m_entered.reserve(64);
    indexTouching();
}

uint64_t TriggerContacts::add(Collider2D& collider) {
    const uint64_t id = m_nextId++;
    if (collider.isActiveAndEnabled()) {
        append(collider, id);
    }
    return id;
}

void TriggerContacts::remove(Collider2D& collider) {
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [&](const Candidate& c) { return c.collider == &collider; });
    if (it != m_active.end()) {
        removeAt(static_cast<size_t>(it - m_active.begin()));
    }
    std::erase_if(m_touching, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    indexTouching();
}

void TriggerContacts::activityChanged(Collider2D& collider) {
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [&](const Candidate& c) { return c.collider == &collider; });
    const bool listed = it != m_active.end();
    if (collider.isActiveAndEnabled() && !listed) {
        append(collider, collider.triggerId());
    } else if (!collider.isActiveAndEnabled() && listed) {
        removeAt(static_cast<size_t>(it - m_active.begin()));
    }
}

void TriggerContacts::append(Collider2D& collider, uint64_t id) {
    m_active.push_back({&collider, &collider.gameObject(), id});
    m_boxes.push_back(Box{});
}

// The last box takes the place of the one that leaves.
void TriggerContacts::removeAt(size_t index) {
    leaveGrid(static_cast<uint32_t>(index));
    const size_t last = m_active.size() - 1;
    if (index != last) {
        if (m_active[last].inGrid) {
            m_grid.renumber(static_cast<uint32_t>(last), static_cast<uint32_t>(index),
                            m_active[last].cells);
        }
        m_active[index] = m_active[last];
        m_boxes[index] = m_boxes[last];
    }
    m_active.pop_back();
    m_boxes.pop_back();
}

void TriggerContacts::dispatchContacts() {
    refreshCandidates();
    findOverlaps();
    m_touching.swap(m_current);
    indexTouching();
    // Handlers may deactivate, move or destroy things: the pairs are fixed by now and
    // every delivery checks again that both boxes still take part.
    for (const Pair& pair : m_entered) {
        deliver(pair);
    }
}

// One pass over the boxes: world bounds, then the grid cells under the cell size of the
// last frames. Only when the mean box size calls for other cells do they go in again.
void TriggerContacts::refreshCandidates() {
    if (m_active.size() <= kEveryPairUpTo) {
        dropGrid();
    }
    m_big.clear();
    double extents = 0;
    size_t counted = 0;
    // No box comes or goes here.
    const uint32_t count = static_cast<uint32_t>(m_active.size());
    Candidate* const active = m_active.data();
    Box* const boxes = m_boxes.data();
    for (uint32_t i = 0; i < count; ++i) {
        Candidate& c = active[i];
        const Rect r = c.collider->worldBounds();
        Box& box = boxes[i];
        box.corners = Lanes{r.x, r.y, -(r.x + r.width), -(r.y + r.height)};
        const bool trigger = c.collider->isTrigger();
        if (trigger != c.trigger) { // triggers sit first in their cells
            leaveGrid(i);
            c.trigger = trigger;
        }
        if (!m_gridInUse) {
            c.finite = finite(box);
        } else if (!(c.inGrid && m_grid.stays(c.stay, box.corners))) {
            place(i);
        }
        if (c.finite) {
            extents += std::max(r.width, r.height);
            ++counted;
        }
    }
    if (m_active.size() > kEveryPairUpTo && planGrid(extents, counted)) {
        m_big.clear();
        for (uint32_t i = 0; i < m_active.size(); ++i) {
            place(i);
        }
    }
}

// Cells the power of two nearest above twice the mean box size (fewer cells to visit and
// fewer boxes changing cells, for a few more tests in each); the grid is built again only
// when that is off by more than a factor of two. Tells whether it was emptied.
bool TriggerContacts::planGrid(double extents, size_t counted) {
    const double cell = counted ? kCellPerBox * extents / static_cast<double>(counted) : 0.0;
    int exponent = 0;
    if (cell > 0 && std::isfinite(cell)) {
        std::frexp(cell, &exponent);
    }
    if (m_gridInUse && std::abs(exponent - m_grid.exponent()) <= 1) {
        return false;
    }
    dropGrid();
    m_grid.reset(exponent);
    m_gridInUse = true;
    return true;
}

void TriggerContacts::dropGrid() {
    if (!m_gridInUse) {
        return;
    }
    m_grid.reset(0);
    for (Candidate& c : m_active) {
        c.inGrid = false;
    }
    m_gridInUse = false;
}

// A box moves in the grid only when the cells it covers changed.
void TriggerContacts::place(uint32_t index) {
    Candidate& c = m_active[index];
    Box& box = m_boxes[index];
    c.finite = finite(box);
    TriggerGrid::Range cells;
    if (c.finite) {
        cells = m_grid.rangeOf(box.corners);
    }
    c.big = !c.finite || cells.cells() > kMostCellsPerBox;
    if (c.big) {
        leaveGrid(index);
        m_big.push_back(index);
        return;
    }
    box.cellX0 = cells.x0;
    box.cellY0 = cells.y0;
    if (!c.inGrid) {
        m_grid.insert(index, cells, c.trigger);
        c.inGrid = true;
    } else if (cells != c.cells) {
        m_grid.move(index, c.cells, cells, c.trigger);
    }
    c.cells = cells;
    c.stay = TriggerGrid::stayOf(cells);
}

void TriggerContacts::leaveGrid(uint32_t index) {
    Candidate& c = m_active[index];
    if (c.inGrid) {
        m_grid.erase(index, c.cells);
        c.inGrid = false;
    }
}

// The pairs come out in any order; the new contacts are put in (first, second) order.
void TriggerContacts::findOverlaps() {
    m_current.clear();
    m_entered.clear();
    if (!m_gridInUse) {
        for (uint32_t i = 0; i < m_boxes.size(); ++i) {
            for (uint32_t j = i + 1; j < m_boxes.size(); ++j) {
                if (below(m_boxes[j].corners, m_boxes[i].reach())) {
                    addPair(i, j);
                }
            }
        }
    } else {
        for (size_t k = 0; k < m_grid.cellCount(); ++k) {
            findInCell(m_grid.cell(k));
        }
        findWithBigBoxes();
    }
    for (const Pair& pair : m_current) {
        if (!wasTouching(pair)) {
            m_entered.push_back(pair);
        }
    }
    std::sort(m_entered.begin(), m_entered.end(), pairLess);
}

// Each trigger of the cell meets every later box of it. Two boxes that overlap share the
// first cell of both their cell ranges; the pair is tested only there, so a pair sharing
// several cells is found once.
void TriggerContacts::findInCell(const TriggerGrid::Cell& cell) {
    const uint32_t* items = cell.items.data();
    const size_t count = cell.items.size();
    const Box* boxes = m_boxes.data(); // addPair changes no box
    for (size_t i = 0; i < cell.triggers; ++i) {
        const Box& a = boxes[items[i]];
        const Lanes reach = a.reach();
        for (size_t j = i + 1; j < count; ++j) {
            const Box& b = boxes[items[j]];
            if (below(b.corners, reach) && std::max(a.cellX0, b.cellX0) == cell.x &&
                std::max(a.cellY0, b.cellY0) == cell.y) {
                addPair(items[i], items[j]);
            }
        }
    }
}

void TriggerContacts::findWithBigBoxes() {
    for (const uint32_t big : m_big) {
        for (uint32_t i = 0; i < m_active.size(); ++i) {
            // Two big boxes meet once: the later one in the list tests the earlier.
            if (i == big || (m_active[i].big && i > big)) {
                continue;
            }
            if (below(m_boxes[i].corners, m_boxes[big].reach())) {
                addPair(big, i);
            }
        }
    }
}

void TriggerContacts::addPair(uint32_t x, uint32_t y) {
    const Candidate& a = m_active[x];
    const Candidate& b = m_active[y];
    if ((!a.trigger && !b.trigger) || a.object == b.object) {
        return;
    }
    if (a.id < b.id) {
        m_current.push_back({a.id, b.id, a.collider, b.collider});
    } else {
        m_current.push_back({b.id, a.id, b.collider, a.collider});
    }
}

// Open addressing over a power-of-two table at most half full.
void TriggerContacts::indexTouching() {
    size_t size = 16;
    while (size < 2 * m_touching.size()) {
        size *= 2;
    }
    m_touchSlots.assign(size, 0);
    for (uint32_t i = 0; i < m_touching.size(); ++i) {
        size_t slot = pairHash(m_touching[i].first, m_touching[i].second) & (size - 1);
        while (m_touchSlots[slot] != 0) {
            slot = (slot + 1) & (size - 1);
        }
        m_touchSlots[slot] = i + 1;
    }
}

bool TriggerContacts::wasTouching(const Pair& pair) const {
    const size_t mask = m_touchSlots.size() - 1;
    for (size_t slot = pairHash(pair.first, pair.second) & mask; m_touchSlots[slot] != 0;
         slot = (slot + 1) & mask) {
        const Pair& known = m_touching[m_touchSlots[slot] - 1];
        if (known.first == pair.first && known.second == pair.second) {
            return true;
        }
    }
    return false;
}

void TriggerContacts::deliver(const Pair& pair) {
    deliverTo(*pair.a, *pair.b);
    deliverTo(*pair.b, *pair.a);
}

void TriggerContacts::deliverTo(Collider2D& receiver, Collider2D& other) {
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
