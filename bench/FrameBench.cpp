// One frame of a busy scene on the headless backend: 200 active objects with a
// per-frame handler, 50 running timed sequences, 30 trigger boxes. Reports the time per
// frame and the heap allocations per frame once the scene runs. The trigger benchmarks
// show how a frame scales with the number of active trigger boxes (50 to 1,600), and
// that boxes on inactive objects cost nothing.
#include "bench/AllocationCounter.h"

#include "content/GameIdentity.h"
#include "engine/base/Clock.h"
#include "engine/base/ProcessStatics.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/world/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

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

// What a world of a new process starts from, with the game's screen.
engine::WorldOptions freshWorldOptions() {
    engine::ProcessStatics::startFresh(1);
    engine::WorldOptions options;
    options.identity = content::gameIdentity();
    return options;
}

// Steps the world `warmUp` frames, then times one frame per iteration and counts the heap
// allocations per frame.
void measureFrames(benchmark::State& state, engine::World& world, int warmUp) {
    for (int i = 0; i < warmUp; ++i) {
        world.step(1.0f / 60.0f);
    }
    const long before = bench::allocations();
    long frames = 0;
    for (auto _ : state) {
        world.step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}

void BM_Frame(benchmark::State& state) {
    engine::World world(freshWorldOptions());
    buildScene(world);
    measureFrames(state, world, 120);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

constexpr float kSpacing = 0.4f;

// Drifts down through a square field and comes back in at its top.
struct Drifter : engine::Component {
    float speed = 0.5f;
    float field = 1.0f;
    void update() override {
        auto p = transform().localPosition();
        p.y -= speed * engine::Clock::deltaTime();
        if (p.y < 0) {
            p.y += field;
        }
        transform().setLocalPosition(p);
    }
};

// A square field of drifting 0.3 x 0.3 boxes, one per 0.4 x 0.4 (the field grows with the
// count, so the density stays the same): a box overlaps about two others on average
// (touching_pairs counts the overlapping pairs with a trigger, a quarter of the boxes);
// `inactive` more boxes sit on inactive objects.
void buildTriggerField(engine::World& world, int active, int inactive) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(active))));
    const float field = kSpacing * static_cast<float>(columns);
    for (int i = 0; i < active + inactive; ++i) {
        auto& o = world.createObject("box");
        const float x = kSpacing * static_cast<float>(i % columns);
        const float y = kSpacing * static_cast<float>(i / columns % columns) + 0.11f * (i & 1);
        o.transform().setLocalPosition({x, y, 0});
        auto& box = o.addComponent<engine::BoxCollider2D>();
        box.setSize({0.3f, 0.3f});
        box.setTrigger(i % 4 == 0);
        auto& drifter = o.addComponent<Drifter>();
        drifter.speed = 0.2f + 0.05f * static_cast<float>(i % 7);
        drifter.field = field;
        if (i >= active) {
            o.setActive(false);
        }
    }
}

void runTriggerField(benchmark::State& state, int active, int inactive) {
    engine::World world(freshWorldOptions());
    buildTriggerField(world, active, inactive);
    measureFrames(state, world, 60);
    state.counters["active_boxes"] = active;
    state.counters["touching_pairs"] = static_cast<double>(world.triggers().touchingCount());
}

void BM_ActiveTriggers(benchmark::State& state) {
    runTriggerField(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_ActiveTriggers)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond);

// Few active boxes among many registered ones: the cost follows the active ones.
void BM_MostlyInactiveTriggers(benchmark::State& state) {
    runTriggerField(state, 16, static_cast<int>(state.range(0)) - 16);
}
BENCHMARK(BM_MostlyInactiveTriggers)->Arg(600)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_AllocationHook(benchmark::State& state) {
    bool complete = false;
    for (auto _ : state) {
        complete = bench::allocationHookSeesEverything();
    }
    state.counters["sees_every_path"] = complete ? 1 : 0;
}
BENCHMARK(BM_AllocationHook)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
