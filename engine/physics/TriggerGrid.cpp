/*
 * Lists box numbers under the grid cells they cover, so that boxes near each other can be found
 * together. Cells sit densely in m_cells, the first m_liveCells of them in use, and m_slots is a
 * hash table from cell coordinates to their index. A box must be erased or renumbered with the
 * range it was inserted with, because existingCell relies on the cell being there. Within a cell
 * the triggers come before the other boxes.
 */
#include "engine/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Going through uint32_t stops a negative y from sign-extending over x: (1, -1) gives
// 0x00000001FFFFFFFF.
uint64_t keyOf(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}
} // namespace

// Both ends are inclusive: x 2 to 4 and y 0 to 1 make 3 * 2 = 6 cells.
int64_t TriggerGrid::Range::cells() const {
    return (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1);
}

// Cells are 2^exponent wide: exponent 3 gives 0.125 cells per unit, so 20 falls in cell 2. Entries
// of m_cells stay for reuse.
void TriggerGrid::reset(int exponent) {
    m_exponent = exponent;
    m_perCell = std::ldexp(1.0, -exponent);
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_liveCells = 0;
}

// In double, where no float overflows on the way; the far ends of the float range share
// the outermost cells.
int TriggerGrid::cellOf(float value) const {
    // Within this bound the cast fits an int, and the range loops can step past the last cell
    // without overflow.
    constexpr double kFar = 1 << 30;
    return static_cast<int>(
        std::clamp(std::floor(static_cast<double>(value) * m_perCell), -kFar, kFar));
}

TriggerGrid::Range TriggerGrid::rangeOf(float minX, float minY, float maxX, float maxY) const {
    return {cellOf(minX), cellOf(minY), cellOf(maxX), cellOf(maxY)};
}

void TriggerGrid::insert(uint32_t box, const Range& range, bool trigger) {
    for (int y = range.y0; y <= range.y1; ++y) {
        for (int x = range.x0; x <= range.x1; ++x) {
            Cell& cell = cellAt(x, y);
            cell.items.push_back(box);
            if (trigger) {
                // Trades places with the first non-trigger: [t, b, new] with one trigger becomes
                // [t, new, b] with two.
                std::swap(cell.items.back(), cell.items[cell.triggers]);
                ++cell.triggers;
            }
        }
    }
}

void TriggerGrid::erase(uint32_t box, const Range& range) {
    for (int y = range.y0; y <= range.y1; ++y) {
        for (int x = range.x0; x <= range.x1; ++x) {
            Cell& cell = existingCell(x, y);
            std::vector<uint32_t>& items = cell.items;
            size_t at =
                static_cast<size_t>(std::find(items.begin(), items.end(), box) - items.begin());
            if (at < cell.triggers) { // the last trigger fills the gap, and leaves its own
                items[at] = items[--cell.triggers];
                at = cell.triggers;
            }
            // Erasing t1 from [t1, t2, b] moves t2 to the front and b into t2's old place, leaving
            // [t2, b].
            items[at] = items.back();
            items.pop_back();
            if (items.empty()) {
                // This may swap another cell into this position, so cell and items must not be
                // used afterwards.
                dropCell(x, y);
            }
        }
    }
}

void TriggerGrid::renumber(uint32_t from, uint32_t to, const Range& range) {
    for (int y = range.y0; y <= range.y1; ++y) {
        for (int x = range.x0; x <= range.x1; ++x) {
            std::vector<uint32_t>& items = existingCell(x, y).items;
            *std::find(items.begin(), items.end(), from) = to;
        }
    }
}

size_t TriggerGrid::home(uint64_t key) const {
    const uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29)) & (m_slots.size() - 1);
}

// Returns the key's slot, or the empty slot where it would go. The search ends because the table
// always keeps empty slots.
size_t TriggerGrid::find(uint64_t key) const {
    const size_t mask = m_slots.size() - 1;
    size_t slot = home(key);
    while (m_slots[slot].cell != kNoCell && m_slots[slot].key != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

TriggerGrid::Cell& TriggerGrid::cellAt(int x, int y) {
    const uint64_t key = keyOf(x, y);
    size_t slot = find(key);
    if (m_slots[slot].cell != kNoCell) {
        return m_cells[m_slots[slot].cell];
    }
    // With 16 slots, the ninth cell triggers growth. That rehashes every entry, so the slot must
    // be found again.
    if (2 * (m_liveCells + 1) > m_slots.size()) {
        grow();
        slot = find(key);
    }
    if (m_liveCells == m_cells.size()) {
        m_cells.emplace_back().items.reserve(kItemsAhead);
    }
    Cell& cell = m_cells[m_liveCells];
    cell.x = x;
    cell.y = y;
    cell.triggers = 0;
    cell.items.clear();
    m_slots[slot] = {key, static_cast<uint32_t>(m_liveCells++)};
    return cell;
}

TriggerGrid::Cell& TriggerGrid::existingCell(int x, int y) {
    return m_cells[m_slots[find(keyOf(x, y))].cell];
}

// Linear probing: the entries after the freed slot that could not sit where they belong
// move back into the gap. The last cell in use takes the freed cell's place.
void TriggerGrid::dropCell(int x, int y) {
    const size_t mask = m_slots.size() - 1;
    size_t hole = find(keyOf(x, y));
    const uint32_t index = m_slots[hole].cell;
    for (size_t j = (hole + 1) & mask; m_slots[j].cell != kNoCell; j = (j + 1) & mask) {
        const size_t h = home(m_slots[j].key);
        // An entry stays if its home lies cyclically after the hole, up to j. With 8 slots, hole 6
        // and j 1, home 7 stays but home 5 moves.
        const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
        if (!stays) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = Slot{};
    const size_t last = --m_liveCells;
    if (index != last) {
        // Swapping keeps the freed cell's item storage for reuse; the moved cell's slot must then
        // point to its new index.
        std::swap(m_cells[index], m_cells[last]);
        m_slots[find(keyOf(m_cells[index].x, m_cells[index].y))].cell = index;
    }
}

// Cell indices do not change; only the slots are rebuilt, from the coordinates stored in each live
// cell.
void TriggerGrid::grow() {
    m_slots.assign(2 * m_slots.size(), Slot{});
    for (size_t i = 0; i < m_liveCells; ++i) {
        const uint64_t key = keyOf(m_cells[i].x, m_cells[i].y);
        m_slots[find(key)] = {key, static_cast<uint32_t>(i)};
    }
}

} // namespace engine
