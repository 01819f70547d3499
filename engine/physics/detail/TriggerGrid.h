#pragma once
// The cells of a uniform grid, each with the trigger boxes that cover it, kept from one
// frame to the next so that a box is moved only when the cells it covers change. Cells
// are squares of a power-of-two size and are found through a hash of their coordinates;
// only cells that hold a box exist, so the grid has no edge and a box may be anywhere.
// In each cell the triggers come first. A grid that has grown to a scene's size does not
// allocate while the scene runs: emptied cells keep their storage for the next ones.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

class TriggerGrid {
public:
    // Four floats handled at once (a GCC and Clang vector): a box's corners are kept as
    // (minX, minY, -maxX, -maxY).
    using Lanes = float __attribute__((vector_size(16)));
    using Mask = int __attribute__((vector_size(16)));
    // Every lane set.
    static bool all(Mask mask);

    // The cells a box covers, both ends included.
    struct Range {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        friend bool operator==(const Range&, const Range&) = default;
        int64_t cells() const;
        bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    struct Cell {
        int x = 0, y = 0;
        uint32_t triggers = 0;       // items[0, triggers) are triggers
        std::vector<uint32_t> items; // the boxes' numbers
    };

    // Empties the grid and sets the cell side to 2^exponent (at most 2^100, at least 2^-100).
    void reset(int exponent);
    int exponent() const { return m_exponent; }
    // The cells a box with these corners covers: every lane scaled, clamped to the far
    // cells and rounded down at once. A corner that is not a number gives the lowest cell.
    Range rangeOf(Lanes corners) const;
    // A range as the scaled corners a box may have and keep it, each lane in [low, high);
    // no lane holds where a float cannot hold the cell number exactly.
    struct Stay {
        Lanes low = Lanes{} + NAN, high = Lanes{} + NAN;
    };
    static Stay stayOf(const Range& range);
    // Whether rangeOf would give the range again: a quick test for a box that moved a
    // little. It may say no to a far box whose cells are the same.
    bool stays(const Stay& stay, Lanes corners) const;

    void insert(uint32_t box, const Range& range, bool trigger);
    void erase(uint32_t box, const Range& range);
    // Touches only the cells the box leaves or enters.
    void move(uint32_t box, const Range& from, const Range& to, bool trigger);
    // The box listed as `from` is listed as `to` from now on.
    void renumber(uint32_t from, uint32_t to, const Range& range);

    size_t cellCount() const { return m_liveCells; }
    const Cell& cell(size_t index) const { return m_cells[index]; }

private:
    static constexpr uint32_t kNoCell = UINT32_MAX;
    // Each lane from `yes` where the mask is set, from `no` where it is not.
    static Lanes pick(Mask mask, Lanes yes, Lanes no);
    // Room a new cell makes for boxes, so that cells passed on between boxes rarely grow.
    static constexpr size_t kItemsAhead = 16;
    struct Slot {
        uint64_t key = 0;
        uint32_t cell = kNoCell;
    };

    template <typename F> static void forEachCell(const Range& range, F&& f);
    void addTo(Cell& cell, uint32_t box, bool trigger);
    void takeFrom(int x, int y, uint32_t box);
    size_t home(uint64_t key) const;
    size_t find(uint64_t key) const; // the slot holding the key, or the empty one to put it in
    Cell& cellAt(int x, int y);      // created when missing
    Cell& existingCell(int x, int y);
    void dropCell(int x, int y);
    void grow();

    static constexpr int kWidestExponent = 100;
    int m_exponent = 0;
    float m_perCell = 1;                               // 1 / cell side
    std::vector<Slot> m_slots = std::vector<Slot>(64); // open addressing, at most half full
    std::vector<Cell> m_cells; // [0, m_liveCells) in use, the rest kept for reuse
    size_t m_liveCells = 0;
};

// One sign-bit gather where the processor has it.
inline bool TriggerGrid::all(Mask mask) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) == 0xF;
#else
    using Halves = long long __attribute__((vector_size(16)));
    const Halves halves = reinterpret_cast<Halves>(mask);
    return (halves[0] & halves[1]) == -1;
#endif
}

} // namespace engine
