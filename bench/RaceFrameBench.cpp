// The race frames of the real game, headless: the autopilot plays levels 1 to 60 and
// every frame that starts and ends inside a race is measured on its own: the world step
// (clock, triggers, per-frame handlers, sequences, destroys), the draw lists the window
// would ask for afterwards, and the heap allocations of both. The busiest frames are
// those with two bot cars on the road. A checksum of every race frame's draw lists shows
// whether a change to how the lists are built still draws the same. Usage: RaceFrameBench [seed]
// [--trace N] prints the call stacks of the allocations in the first N race frames that allocate.
#include "bench/AllocationCounter.h"
#include "bench/TempFolder.h"

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/autopilot/Autopilot.h"
#include "engine/backends/headless/HeadlessFrontEnd.h"
#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/World.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameDropCars.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using app::Options;

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    std::vector<double> stepUs;
    std::vector<double> busyStepUs;
    std::vector<double> drawUs;
    long frames = 0;
    long busyFrames = 0;
    long allocatingFrames = 0;
    long maxAllocations = 0;
    long allocations = 0;
    uint64_t drawChecksum = 0xCBF29CE484222325ull;
};

int g_traceFrames = 0;

void printStack() {
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char line[] = "---- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, depth, 2);
}

// FNV-1a over the bytes of the values, in order.
void mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    }
}

// Four bytes at a time where the value allows it: the hash runs over every race frame.
template <class T> void mixValue(uint64_t& hash, const T& value) {
    if constexpr (sizeof value % sizeof(uint32_t) == 0) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; i += sizeof(uint32_t)) {
            uint32_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            hash = (hash ^ word) * 0x100000001B3ull;
        }
    } else {
        mix(hash, &value, sizeof value);
    }
}

// Everything a backend reads of an item, field by field (no padding, no addresses).
void mixItem(uint64_t& hash, const engine::DrawItem& item) {
    mixValue(hash, item.kind);
    mixValue(hash, item.color);
    mixValue(hash, item.imageId);
    mixValue(hash, item.corners);
    mixValue(hash, item.uv);
    mixValue(hash, item.repeat);
    if (item.text) {
        mix(hash, item.text->data(), item.text->size());
    }
    mixValue(hash, item.position);
    mixValue(hash, item.fontSize);
    mixValue(hash, item.rotation);
    mixValue(hash, item.alignment);
    mixValue(hash, item.anchor);
}

void mixLists(uint64_t& hash, const std::vector<engine::DrawList>& lists) {
    for (const engine::DrawList& list : lists) {
        mixValue(hash, list.clearFlags);
        mixValue(hash, list.background);
        mixValue(hash, list.items.size());
        for (const engine::DrawItem& item : list.items) {
            mixItem(hash, item);
        }
    }
}

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void printSpread(const char* what, std::vector<double> values, const char* goal) {
    if (values.empty()) {
        std::printf("%s: no frames\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("%s median: %.3f us (min %.3f, max %.3f over %zu frames)%s\n", what,
                values[values.size() / 2], values.front(), values.back(), values.size(), goal);
}

bool inRace() {
    return C_Game::me_statusGame == C_Enums::StatusGame::pull;
}

bool twoBotCars() {
    return C_GameDropCars::mm_dropCar[0] && C_GameDropCars::mm_dropCar[1];
}

void measureFrame(app::GameSession& session, Figures& figures) {
    const bool raceBefore = inRace();
    const bool busy = twoBotCars();
    const bool tracing = raceBefore && g_traceFrames > 0;
    if (tracing) {
        bench::g_onAllocation = printStack;
    }
    const long before = bench::allocations();
    const auto start = Clock::now();
    session.world().step(engine::headless::HeadlessFrontEnd::kFrameTime);
    const auto stepped = Clock::now();
    const std::vector<engine::DrawList>& lists = session.world().render().drawLists();
    const auto drawn = Clock::now();
    const long allocated = bench::allocations() - before;
    bench::g_onAllocation = nullptr;
    if (!raceBefore || !inRace()) {
        return;
    }
    if (tracing && allocated > 0) {
        --g_traceFrames;
    }
    ++figures.frames;
    mixLists(figures.drawChecksum, lists);
    figures.stepUs.push_back(microseconds(stepped - start));
    figures.drawUs.push_back(microseconds(drawn - stepped));
    if (busy && twoBotCars()) {
        ++figures.busyFrames;
        figures.busyStepUs.push_back(microseconds(stepped - start));
    }
    figures.allocations += allocated;
    figures.allocatingFrames += allocated > 0 ? 1 : 0;
    figures.maxAllocations = std::max(figures.maxAllocations, allocated);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    options.headless = true;
    options.autopilot = true;
    options.seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc) {
            g_traceFrames = std::atoi(argv[++i]);
        } else {
            options.seed = std::strtoull(argv[i], nullptr, 10);
        }
    }
    const bool hookComplete = bench::allocationHookSeesEverything();
    const std::filesystem::path dataDir = bench::makeTempFolder();
    options.dataDir = dataDir;
    engine::Log::setEchoToStderr(false);

    Figures figures;
    figures.stepUs.reserve(400000);
    figures.busyStepUs.reserve(400000);
    figures.drawUs.reserve(400000);
    {
        std::ostringstream races;
        app::GameSession session(options, races, std::cerr);
        while (!session.ended()) {
            session.autopilot()->beforeFrame();
            if (session.ended()) {
                break;
            }
            measureFrame(session, figures);
        }
    }
    std::filesystem::remove_all(dataDir);

    std::printf("allocation hook sees every new form and malloc/calloc/realloc: %s\n",
                hookComplete ? "yes" : "NO");
    printSpread("race frame step", figures.stepUs, "");
    printSpread("race frame step, two bot cars", figures.busyStepUs, " (target <= 1.5 us)");
    printSpread("race frame draw lists", figures.drawUs, " (target <= 4 us)");
    std::printf("race frame draw lists checksum: %016llx\n",
                static_cast<unsigned long long>(figures.drawChecksum));
    std::printf("race frames: %ld, with two bot cars: %ld\n", figures.frames, figures.busyFrames);
    std::printf("race frames that allocate: %ld (most in one frame %ld, %ld in all) (target 0)\n",
                figures.allocatingFrames, figures.maxAllocations, figures.allocations);
    return hookComplete && figures.frames > 0 ? 0 : 1;
}
