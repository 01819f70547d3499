#include "engine/physics/TriggerSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}
bool pairLess(const TriggerSystem::Pair& x, const TriggerSystem::Pair& y) {
    return std::tie(x.first, x.second) < std::tie(y.first, y.second);
}
uint64_t pairHash(uint64_t first, uint64_t second) {
    return (first * 0x9E3779B97F4A7C15ull) ^ (second + 0x632BE59BD9B4E019ull + (first << 6));
}
// A box spanning more cells than this is tested against every box instead.
constexpr int kMostCellsPerBox = 16;
// Up to this many active boxes every pair is tested: cheaper than building the grid.
constexpr size_t kEveryPairUpTo = 32;
} // namespace

TriggerSystem::TriggerSystem() {
    m_active.reserve(64);
    m_touching.reserve(64);
    m_current.reserve(64);
    m_entered.reserve(64);
    indexTouching();
}

uint64_t TriggerSystem::add(Collider2D& collider) {
    const uint64_t id = m_nextId++;
    if (collider.isActiveAndEnabled()) {
        m_active.push_back({&collider, id, {}, collider.isTrigger(), false, 0, 0, 0, 0});
    }
    return id;
}

void TriggerSystem::remove(Collider2D& collider) {
    std::erase_if(m_active, [&](const Candidate& c) { return c.collider == &collider; });
    std::erase_if(m_touching, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    indexTouching();
}

void TriggerSystem::activityChanged(Collider2D& collider) {
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [&](const Candidate& c) { return c.collider == &collider; });
    const bool listed = it != m_active.end();
    if (collider.isActiveAndEnabled() && !listed) {
        m_active.push_back(
            {&collider, collider.triggerId(), {}, collider.isTrigger(), false, 0, 0, 0, 0});
    } else if (!collider.isActiveAndEnabled() && listed) {
        m_active.erase(it);
    }
}

void TriggerSystem::dispatchContacts() {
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

void TriggerSystem::refreshCandidates() {
    for (Candidate& c : m_active) {
        c.bounds = c.collider->worldBounds();
        c.trigger = c.collider->isTrigger();
    }
    if (m_active.size() > kEveryPairUpTo) {
        planGrid();
        fillGrid();
    }
}

namespace {
// Cell of a coordinate, in double so that no finite float overflows on the way.
int cellOf(float value, float origin, double perCell, int count) {
    const double at = (static_cast<double>(value) - origin) * perCell;
    return at >= count - 1 ? count - 1 : at > 0 ? static_cast<int>(at) : 0;
}
} // namespace

int TriggerSystem::Grid::column(float x) const {
    return cellOf(x, originX, perCell, columns);
}

int TriggerSystem::Grid::row(float y) const {
    return cellOf(y, originY, perCell, rows);
}

// Cells twice the mean box size over the area the finite boxes cover, no more cells
// than a few per box.
void TriggerSystem::planGrid() {
    float minX = 0, minY = 0, maxX = 0, maxY = 0, extents = 0;
    size_t counted = 0;
    for (const Candidate& c : m_active) {
        if (!finite(c.bounds)) {
            continue;
        }
        const Rect& b = c.bounds;
        if (counted == 0) {
            minX = b.x;
            minY = b.y;
            maxX = b.x + b.width;
            maxY = b.y + b.height;
        }
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.width);
        maxY = std::max(maxY, b.y + b.height);
        extents += std::max(b.width, b.height);
        ++counted;
    }
    Grid& g = m_grid;
    g.originX = minX;
    g.originY = minY;
    const double width = static_cast<double>(maxX) - minX;
    const double height = static_cast<double>(maxY) - minY;
    const double span = std::max(width, height);
    g.cell = counted ? 2.0f * extents / static_cast<float>(counted) : 1.0f;
    if (!(g.cell > span * 1e-4) || !std::isfinite(g.cell)) {
        g.cell = span > 0 && span < 1e38 ? static_cast<float>(span) : 1.0f;
    }
    // Doubling ends: once the cell is infinite there is one column and one row.
    const double mostCells = 4.0 * static_cast<double>(counted) + 16.0;
    while (true) {
        const double columns = std::floor(width / g.cell) + 1;
        const double rows = std::floor(height / g.cell) + 1;
        if (columns * rows <= mostCells) {
            g.columns = static_cast<int>(columns);
            g.rows = static_cast<int>(rows);
            g.perCell = 1.0 / g.cell; // zero once the cell is infinite
            break;
        }
        g.cell *= 2.0f;
    }
}

void TriggerSystem::fillGrid() {
    const Grid& g = m_grid;
    m_cellStart.assign(static_cast<size_t>(g.columns * g.rows) + 1, 0);
    m_big.clear();
    for (uint32_t i = 0; i < m_active.size(); ++i) {
        Candidate& c = m_active[i];
        c.big = !finite(c.bounds);
        if (!c.big) {
            c.cellX0 = g.column(c.bounds.x);
            c.cellX1 = g.column(c.bounds.x + c.bounds.width);
            c.cellY0 = g.row(c.bounds.y);
            c.cellY1 = g.row(c.bounds.y + c.bounds.height);
            c.big = (c.cellX1 - c.cellX0 + 1) * (c.cellY1 - c.cellY0 + 1) > kMostCellsPerBox;
        }
        if (c.big) {
            m_big.push_back(i);
            continue;
        }
        for (int y = c.cellY0; y <= c.cellY1; ++y) {
            for (int x = c.cellX0; x <= c.cellX1; ++x) {
                ++m_cellStart[static_cast<size_t>(y * g.columns + x) + 1];
            }
        }
    }
    for (size_t i = 1; i < m_cellStart.size(); ++i) {
        m_cellStart[i] += m_cellStart[i - 1];
    }
    m_cellItems.resize(m_cellStart.back());
    m_cellFill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (uint32_t i = 0; i < m_active.size(); ++i) {
        const Candidate& c = m_active[i];
        if (c.big) {
            continue;
        }
        for (int y = c.cellY0; y <= c.cellY1; ++y) {
            for (int x = c.cellX0; x <= c.cellX1; ++x) {
                m_cellItems[m_cellFill[static_cast<size_t>(y * g.columns + x)]++] = {
                    c.bounds.x,
                    c.bounds.y,
                    c.bounds.x + c.bounds.width,
                    c.bounds.y + c.bounds.height,
                    c.cellX0,
                    c.cellY0,
                    i};
            }
        }
    }
}

// The pairs come out in any order; the new contacts are put in (first, second) order.
void TriggerSystem::findOverlaps() {
    m_current.clear();
    m_entered.clear();
    if (m_active.size() <= kEveryPairUpTo) {
        for (size_t i = 0; i < m_active.size(); ++i) {
            for (size_t j = i + 1; j < m_active.size(); ++j) {
                addPair(m_active[i], m_active[j]);
            }
        }
    } else {
        for (int row = 0; row < m_grid.rows; ++row) {
            for (int column = 0; column < m_grid.columns; ++column) {
                findInCell(column, row);
            }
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

// Two boxes that overlap share the first cell of both their cell ranges; the pair is
// tested only there, so a pair sharing several cells is found once.
void TriggerSystem::findInCell(int column, int row) {
    const size_t cell = static_cast<size_t>(row * m_grid.columns + column);
    const uint32_t begin = m_cellStart[cell];
    const uint32_t end = m_cellStart[cell + 1];
    for (uint32_t i = begin; i < end; ++i) {
        const CellItem& a = m_cellItems[i];
        for (uint32_t j = i + 1; j < end; ++j) {
            const CellItem& b = m_cellItems[j];
            if (a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY &&
                std::max(a.cellX0, b.cellX0) == column && std::max(a.cellY0, b.cellY0) == row) {
                addPair(m_active[a.index], m_active[b.index]);
            }
        }
    }
}

void TriggerSystem::findWithBigBoxes() {
    for (size_t k = 0; k < m_big.size(); ++k) {
        const Candidate& big = m_active[m_big[k]];
        for (uint32_t i = 0; i < m_active.size(); ++i) {
            const Candidate& other = m_active[i];
            // Two big boxes meet once: the later one in the list tests the earlier.
            if (i == m_big[k] || (other.big && i > m_big[k])) {
                continue;
            }
            addPair(big, other);
        }
    }
}

void TriggerSystem::addPair(const Candidate& x, const Candidate& y) {
    if (!overlaps(x.bounds, y.bounds) || (!x.trigger && !y.trigger) ||
        &x.collider->gameObject() == &y.collider->gameObject()) {
        return;
    }
    if (x.id < y.id) {
        m_current.push_back({x.id, y.id, x.collider, y.collider});
    } else {
        m_current.push_back({y.id, x.id, y.collider, x.collider});
    }
}

// Open addressing over a power-of-two table at most half full.
void TriggerSystem::indexTouching() {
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

bool TriggerSystem::wasTouching(const Pair& pair) const {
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
