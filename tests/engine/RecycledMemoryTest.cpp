/*
 * Checks the block allocator by what a caller can observe: which addresses come back, how they are
 * aligned, and whether bytes written to a block survive while others are in use. Release takes the
 * size as well as the pointer, and the tests give back each block with a size of the class it was
 * taken from. The first test depends on reuse and skips itself in builds without it; the other two
 * need no reuse.
 */
#include "engine/base/RecycledMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using engine::RecycledMemory;

TEST(RecycledMemoryTest, AReleasedBlockIsHandedOutAgainOnlyForItsOwnSizeClass) {
    if (!RecycledMemory::recycles()) {
        GTEST_SKIP() << "blocks come from the heap in this build";
    }
    void* small = RecycledMemory::allocate(40);
    RecycledMemory::release(small, 40);
    void* larger = RecycledMemory::allocate(100); // another class: a new block
    EXPECT_NE(larger, small);
    void* again = RecycledMemory::allocate(64); // 40 and 64 share the 33-64 byte class
    EXPECT_EQ(again, small);
    RecycledMemory::release(again, 64);
    RecycledMemory::release(larger, 100);
}

TEST(RecycledMemoryTest, BlocksHeldAtOnceNeverOverlapWhateverTheirSizes) {
    struct Held {
        std::byte* at;
        size_t size;
    };
    std::vector<Held> held;
    // Sizes on both sides of 32, 64 and 2048 would expose a block rounded to fewer bytes than were
    // asked for.
    for (size_t size : {1, 31, 32, 33, 64, 65, 500, 2048, 2049, 10000}) {
        for (int i = 0; i < 40; ++i) {
            auto* block = static_cast<std::byte*>(RecycledMemory::allocate(size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, 0xab, size);
            held.push_back({block, size});
        }
    }
    // In address order, if no block runs into its successor then no two overlap, so 399
    // comparisons cover all 400 blocks.
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.at < b.at; });
    for (size_t i = 1; i < held.size(); ++i) {
        EXPECT_LE(held[i - 1].at + held[i - 1].size, held[i].at);
    }
    for (const Held& block : held) {
        RecycledMemory::release(block.at, block.size);
    }
}

TEST(RecycledMemoryTest, ThreadsTakeAndGiveBackBlocksSafely) {
    // A block handed to two threads at once would be filled with both marks, and the check of its
    // first and last byte could then find the other thread's value.
    auto churn = [](unsigned char mark) {
        std::vector<unsigned char*> mine;
        for (int round = 0; round < 200; ++round) {
            for (int i = 0; i < 16; ++i) {
                auto* block = static_cast<unsigned char*>(RecycledMemory::allocate(48));
                std::memset(block, mark, 48);
                mine.push_back(block);
            }
            for (unsigned char* block : mine) {
                EXPECT_EQ(block[0], mark);
                EXPECT_EQ(block[47], mark);
                RecycledMemory::release(block, 48);
            }
            mine.clear();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned char mark = 1; mark <= 4; ++mark) {
        threads.emplace_back(churn, mark);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

} // namespace
