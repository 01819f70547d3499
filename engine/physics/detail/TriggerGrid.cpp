#include "engine/physics/detail/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint64_t keyOf(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}
} // namespace

int64_t TriggerGrid::Range::cells() const {
    return (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1);
}

void TriggerGrid::reset(int exponent) {
    m_exponent = std::clamp(exponent, -kWidestExponent, kWidestExponent);
    m_perCell = std::ldexp(1.0f, -m_exponent);
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_liveCells = 0;
}

// Any order-keeping mapping would do: two boxes that overlap then share a cell. The far
// ends of the float range share the outermost cells.
TriggerGrid::Range TriggerGrid::rangeOf(Lanes corners) const {
    constexpr float kFar = 1 << 30;
    const Lanes far = Lanes{} + kFar;
    Lanes at = corners * (Lanes{1, 1, -1, -1} * m_perCell); // (minX, minY, maxX, maxY)
    at = pick(at >= -far, at, -far);                        // and a NaN becomes -far
    at = pick(at <= far, at, far);
    const Mask toward0 = __builtin_convertvector(at, Mask);
    const Mask down = toward0 + (at < __builtin_convertvector(toward0, Lanes)); // true is -1
    return {down[0], down[1], down[2], down[3]};
}

TriggerGrid::Lanes TriggerGrid::pick(Mask mask, Lanes yes, Lanes no) {
    return reinterpret_cast<Lanes>((mask & reinterpret_cast<Mask>(yes)) |
                                   (~mask & reinterpret_cast<Mask>(no)));
}

// Within 2^24 cells of the origin a cell number is exact as a float: a scaled minimum is
// in cell c when it is in [c, c + 1), a scaled maximum when its negation is in
// (-c - 1, -c], that is [next above -c - 1, next above -c).
TriggerGrid::Stay TriggerGrid::stayOf(const Range& range) {
    constexpr int kExact = 1 << 24;
    if (std::max({std::abs(range.x0), std::abs(range.y0), std::abs(range.x1),
                  std::abs(range.y1)}) >= kExact) {
        return {};
    }
    const auto up = [](float value) { return std::nextafter(value, INFINITY); };
    const float x0 = static_cast<float>(range.x0), y0 = static_cast<float>(range.y0);
    const float x1 = static_cast<float>(range.x1), y1 = static_cast<float>(range.y1);
    return {Lanes{x0, y0, up(-x1 - 1), up(-y1 - 1)}, Lanes{x0 + 1, y0 + 1, up(-x1), up(-y1)}};
}

bool TriggerGrid::stays(const Stay& stay, Lanes corners) const {
    const Lanes at = corners * m_perCell;
    return all((at >= stay.low) & (at < stay.high));
}

template <typename F> void TriggerGrid::forEachCell(const Range& range, F&& f) {
    for (int y = range.y0; y <= range.y1; ++y) {
        for (int x = range.x0; x <= range.x1; ++x) {
            f(x, y);
        }
    }
}

void TriggerGrid::insert(uint32_t box, const Range& range, bool trigger) {
    forEachCell(range, [&](int x, int y) { addTo(cellAt(x, y), box, trigger); });
}

void TriggerGrid::erase(uint32_t box, const Range& range) {
    forEachCell(range, [&](int x, int y) { takeFrom(x, y, box); });
}

void TriggerGrid::move(uint32_t box, const Range& from, const Range& to, bool trigger) {
    forEachCell(from, [&](int x, int y) {
        if (!to.contains(x, y)) {
            takeFrom(x, y, box);
        }
    });
    forEachCell(to, [&](int x, int y) {
        if (!from.contains(x, y)) {
            addTo(cellAt(x, y), box, trigger);
        }
    });
}

void TriggerGrid::renumber(uint32_t from, uint32_t to, const Range& range) {
    forEachCell(range, [&](int x, int y) {
        std::vector<uint32_t>& items = existingCell(x, y).items;
        *std::find(items.begin(), items.end(), from) = to;
    });
}

void TriggerGrid::addTo(Cell& cell, uint32_t box, bool trigger) {
    cell.items.push_back(box);
    if (trigger) {
        std::swap(cell.items.back(), cell.items[cell.triggers]);
        ++cell.triggers;
    }
}

void TriggerGrid::takeFrom(int x, int y, uint32_t box) {
    Cell& cell = existingCell(x, y);
    std::vector<uint32_t>& items = cell.items;
    size_t at = static_cast<size_t>(std::find(items.begin(), items.end(), box) - items.begin());
    if (at < cell.triggers) { // the last trigger fills the gap, and leaves its own
        items[at] = items[--cell.triggers];
        at = cell.triggers;
    }
    items[at] = items.back();
    items.pop_back();
    if (items.empty()) {
        dropCell(x, y);
    }
}

size_t TriggerGrid::home(uint64_t key) const {
    uint64_t h =
        (key ^ (key >> 33)) * 0xFF51AFD7ED558CCDull; // every key bit reaches every slot bit
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<size_t>(h ^ (h >> 33)) & (m_slots.size() - 1);
}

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
        const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
        if (!stays) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = Slot{};
    const size_t last = --m_liveCells;
    if (index != last) {
        std::swap(m_cells[index], m_cells[last]);
        m_slots[find(keyOf(m_cells[index].x, m_cells[index].y))].cell = index;
    }
}

void TriggerGrid::grow() {
    m_slots.assign(2 * m_slots.size(), Slot{});
    for (size_t i = 0; i < m_liveCells; ++i) {
        const uint64_t key = keyOf(m_cells[i].x, m_cells[i].y);
        m_slots[find(key)] = {key, static_cast<uint32_t>(i)};
    }
}

} // namespace engine
