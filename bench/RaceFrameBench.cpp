// The race frames of the real game, headless: the autopilot plays levels 1 to 60 and
// every frame that starts and ends inside a race is measured on its own: the world step
// (clock, triggers, per-frame handlers, sequences, destroys), the draw lists the window
// would ask for afterwards, and the heap allocations of both. The busiest frames are
// those with two bot cars on the road. Usage: RaceFrameBench [seed] [--trace N] prints
// the call stacks of the allocations in the first N race frames that allocate.
#include "bench/AllocationCounter.h"
#include "bench/TempFolder.h"

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/autopilot/Autopilot.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/World.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameDropCars.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
};

int g_traceFrames = 0;

void printStack() {
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char line[] = "---- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, depth, 2);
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

void measureFrame(GameSession& session, Figures& figures) {
    const bool raceBefore = inRace();
    const bool busy = twoBotCars();
    const bool tracing = raceBefore && g_traceFrames > 0;
    if (tracing) {
        bench::g_onAllocation = printStack;
    }
    const long before = bench::allocations();
    const auto start = Clock::now();
    session.world().step(engine::headless::HeadlessApp::kFrameTime);
    const auto stepped = Clock::now();
    session.world().render().drawLists();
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
        GameSession session(options, races, std::cerr);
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
    printSpread("race frame draw lists", figures.drawUs, " (target <= 8 us)");
    std::printf("race frames: %ld, with two bot cars: %ld\n", figures.frames, figures.busyFrames);
    std::printf("race frames that allocate: %ld (most in one frame %ld, %ld in all) (target 0)\n",
                figures.allocatingFrames, figures.maxAllocations, figures.allocations);
    return hookComplete && figures.frames > 0 ? 0 : 1;
}
