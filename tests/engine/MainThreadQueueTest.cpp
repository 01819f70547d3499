// Callbacks posted from other threads reach the main thread at a drain, each exactly
// once and in the order each thread posted them (the test command also runs this under
// ThreadSanitizer).
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueue, PostsFromManyThreadsRunOnceAtDrainsInEachThreadsOrder) {
    // The queue is static, so callbacks left by another test would otherwise run here.
    MainThreadQueue::clear();
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    // A plain bool, like the vectors in seen, because only callbacks touch them and those must all
    // run on the main thread. ThreadSanitizer would report a callback run by a poster.
    bool ranElsewhere = false;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                MainThreadQueue::post([&, t, i] {
                    ranElsewhere = ranElsewhere || std::this_thread::get_id() != mainThread;
                    seen[t].push_back(i);
                });
            }
            ++finished;
        });
    }
    // Draining while the threads still post makes the two overlap, which is the case under test.
    while (finished < kThreads) {
        MainThreadQueue::drain();
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    // Posts made after the last drain in the loop are still queued. With all posters joined, this
    // one takes the remainder of the 4 x 500 callbacks.
    MainThreadQueue::drain();
    EXPECT_FALSE(ranElsewhere);
    for (const std::vector<int>& order : seen) {
        ASSERT_EQ(order.size(), static_cast<size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) {
            EXPECT_EQ(order[i], i);
        }
    }
    EXPECT_EQ(MainThreadQueue::pending(), 0u);
}

TEST(MainThreadQueue, CallbacksPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue::clear();
    int runs = 0;
    MainThreadQueue::post([&] {
        ++runs;
        // Posted from inside a drain: runs must stay at 1 until the second drain, so a callback
        // that reposts itself cannot keep one drain going forever.
        MainThreadQueue::post([&] { ++runs; });
    });
    MainThreadQueue::drain();
    EXPECT_EQ(runs, 1);
    MainThreadQueue::drain();
    EXPECT_EQ(runs, 2);
}

} // namespace
