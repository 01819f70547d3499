// One frame of a busy scene on the headless backend: 200 active objects with a
// per-frame handler, 50 running timed sequences, 30 trigger boxes. Reports the time per
// frame and the heap allocations per frame once the scene runs.
#include "engine/core/Clock.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced global allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void update() override {
        angle += engine::Clock::deltaTime() * 90.0f;
        transform().setLocalRotationZ(angle);
    }
};

struct Pulser : engine::Component {
    engine::Sequence Pulse() {
        while (true) {
            for (int i = 0; i < 10; ++i) {
                transform().setLocalScale({1.0f + 0.01f * static_cast<float>(i), 1, 1});
                co_await engine::NextFrame{};
            }
            co_await engine::WaitSeconds{0.05f};
        }
    }
};

struct Slider : engine::Component {
    float speed = 0.5f;
    void update() override {
        auto p = transform().localPosition();
        p.y -= speed * engine::Clock::deltaTime();
        if (p.y < -2) {
            p.y = 2;
        }
        transform().setLocalPosition(p);
    }
};

void buildScene(engine::World& world) {
    auto& root = world.createObject("root");
    for (int i = 0; i < 200; ++i) {
        auto& o = world.createObject(std::to_string(i), &root);
        o.addComponent<Spinner>();
        if (i < 50) {
            auto& p = o.addComponent<Pulser>();
            p.startSequence("Pulse", p.Pulse());
        }
        if (i < 30) {
            o.transform().setLocalPosition({(i % 2) * 0.2f, static_cast<float>(i) * 0.13f, 0});
            auto& box = o.addComponent<engine::BoxCollider2D>();
            box.setSize({0.3f, 0.3f});
            o.addComponent<Slider>().speed = 0.2f + 0.05f * static_cast<float>(i % 7);
        }
    }
}

void BM_Frame(benchmark::State& state) {
    engine::ProcessStatics::startFresh(1);
    engine::World world;
    buildScene(world);
    for (int i = 0; i < 120; ++i) {
        world.step(1.0f / 60.0f);
    }
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
