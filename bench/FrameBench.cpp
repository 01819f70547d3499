// One frame of a busy scene on the headless backend: 200 active objects with a
// per-frame handler, 50 running timed sequences, 30 trigger boxes. Reports the time per
// frame and the heap allocations per frame once the scene runs. The trigger benchmarks
// time the trigger step alone over a fixed cycle of frames: how it scales with the number
// of active trigger boxes (50 to 1,600), what the world bounds of 1,600 boxes cost alone,
// and that boxes on inactive objects cost nothing.
#include "bench/AllocationCounter.h"

#include "content/GameIdentity.h"
#include "engine/base/Clock.h"
#include "engine/base/ProcessStatics.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/world/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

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
constexpr float kFrameTime = 1.0f / 60.0f;
// The recorded stretch of the field's drift: played forwards and then backwards, the
// boxes never jump at a turn and every cycle of frames is the same as the one before.
constexpr int kFilmFrames = 240;
constexpr int kCycleFrames = 2 * kFilmFrames - 2;
// The boxes drift in and out of step with each other: 50 s in, the four seconds of the
// film hold about as many overlapping pairs as a long drift does on average.
constexpr int kDriftBeforeFilm = 50 * 60;

// A square field of 0.3 x 0.3 boxes, one per 0.4 x 0.4 (the field grows with the count,
// so the density stays the same), drifting down at their own speeds and coming back in
// at the top: a box overlaps about two others on average, and a quarter of the boxes are
// triggers. `inactive` more boxes sit on inactive objects. The drift is worked out
// beforehand, so a frame only sets the positions of its film frame.
class TriggerField {
public:
    TriggerField(engine::World& world, int active, int inactive);
    // The field as it is in frame `frame` of the cycle.
    void show(int frame) const;
    const std::vector<engine::Collider2D*>& colliders() const { return m_colliders; }

private:
    std::vector<engine::Transform*> m_boxes;
    std::vector<engine::Collider2D*> m_colliders;
    std::vector<std::vector<engine::Vec3>> m_film; // [film frame][box]
};

TriggerField::TriggerField(engine::World& world, int active, int inactive) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(active))));
    const float field = kSpacing * static_cast<float>(columns);
    std::vector<engine::Vec3> at;
    std::vector<float> speeds;
    for (int i = 0; i < active + inactive; ++i) {
        auto& o = world.createObject("box");
        const float x = kSpacing * static_cast<float>(i % columns);
        const float y = kSpacing * static_cast<float>(i / columns % columns) + 0.11f * (i & 1);
        at.push_back({x, y, 0});
        speeds.push_back(0.2f + 0.05f * static_cast<float>(i % 7));
        auto& box = o.addComponent<engine::BoxCollider2D>();
        box.setSize({0.3f, 0.3f});
        box.setTrigger(i % 4 == 0);
        if (i >= active) {
            o.setActive(false);
        }
        m_boxes.push_back(&o.transform());
        m_colliders.push_back(&box);
    }
    for (int frame = 0; frame < kDriftBeforeFilm + kFilmFrames; ++frame) {
        for (size_t i = 0; i < at.size(); ++i) {
            at[i].y -= speeds[i] * kFrameTime;
            if (at[i].y < 0) {
                at[i].y += field;
            }
        }
        if (frame >= kDriftBeforeFilm) {
            m_film.push_back(at);
        }
    }
}

void TriggerField::show(int frame) const {
    const int filmFrame = frame < kFilmFrames ? frame : kCycleFrames - frame;
    const std::vector<engine::Vec3>& at = m_film[static_cast<size_t>(filmFrame)];
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i]->setLocalPosition(at[i]);
    }
}

// Times the trigger step alone, frame by frame through whole cycles of the film, after
// one cycle that leaves the contacts as every later cycle finds them: every run tests
// the same pairs. touching_pairs is the mean number of overlapping pairs per frame.
void runTriggerField(benchmark::State& state, int active, int inactive) {
    engine::World world(freshWorldOptions());
    const TriggerField field(world, active, inactive);
    engine::TriggerSystem& triggers = world.triggers();
    for (int frame = 0; frame < kCycleFrames; ++frame) {
        field.show(frame);
        triggers.dispatchContacts();
    }
    const long before = bench::allocations();
    long frames = 0;
    double touching = 0;
    for (auto _ : state) {
        field.show(static_cast<int>(frames % kCycleFrames));
        const auto start = std::chrono::steady_clock::now();
        triggers.dispatchContacts();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        touching += static_cast<double>(triggers.touchingCount());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
    state.counters["active_boxes"] = active;
    state.counters["touching_pairs"] = touching / static_cast<double>(frames);
}

// Whole cycles only, so that the figures are over the same frames in every run.
constexpr int kTriggerFrames = 10 * kCycleFrames;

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
    ->Iterations(kTriggerFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What the trigger step cannot go below: the world bounds of every box of the same field,
// frame by frame, each box's world transform brought up to date after its move.
void BM_TriggerBoxBounds(benchmark::State& state) {
    engine::World world(freshWorldOptions());
    const TriggerField field(world, static_cast<int>(state.range(0)), 0);
    long frames = 0;
    float reach = 0;
    for (auto _ : state) {
        field.show(static_cast<int>(frames % kCycleFrames));
        const auto start = std::chrono::steady_clock::now();
        for (const engine::Collider2D* box : field.colliders()) {
            const engine::Rect r = box->worldBounds();
            reach = std::max(reach, r.y + r.height);
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++frames;
    }
    benchmark::DoNotOptimize(reach);
}
BENCHMARK(BM_TriggerBoxBounds)
    ->Arg(1600)
    ->Iterations(kTriggerFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Few active boxes among many registered ones: the cost follows the active ones.
void BM_MostlyInactiveTriggers(benchmark::State& state) {
    runTriggerField(state, 16, static_cast<int>(state.range(0)) - 16);
}
BENCHMARK(BM_MostlyInactiveTriggers)
    ->Arg(600)
    ->Arg(1600)
    ->Iterations(kTriggerFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
