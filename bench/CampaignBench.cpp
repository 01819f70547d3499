// The whole campaign as one measurement: the autopilot drives levels 1 to 60 headless at
// 60 frames per second of game time. Reports the start-up time (content built and the
// root component started), the whole run's time, the simulated frames per second and
// the peak memory of the process. Usage: CampaignBench [seed]
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/autopilot/Autopilot.h"
#include "bench/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/world/World.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

using app::Options;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dataDir = bench::makeTempFolder();
    Options options;
    options.headless = true;
    options.autopilot = true;
    options.seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    options.dataDir = dataDir;
    engine::Log::setEchoToStderr(false);

    std::ostringstream races;
    const auto start = Clock::now();
    app::GameSession session(options, races, std::cerr);
    session.frame(); // the root component starts in the first frame
    const double startup = secondsSince(start);
    const int exitCode = session.run();
    const double whole = secondsSince(start);

    const auto& results = session.autopilot()->results();
    const long wins =
        std::count_if(results.begin(), results.end(),
                      [](const app::autopilot::RaceResult& race) { return race.win; });
    const int lastWon = results.empty() || !results.back().win ? 0 : results.back().level;
    const long frames = session.world().frame();
    std::cout << races.str();
    std::cout << "races " << results.size() << ", won " << wins << ", last level won " << lastWon
              << "\n"
              << "start-up: " << startup * 1000.0 << " ms\n"
              << "whole run: " << whole << " s for " << frames << " frames ("
              << static_cast<double>(frames) / 60.0 << " s of game time) (target <= 0.3 s)\n"
              << "simulated: " << static_cast<double>(frames) / whole << " frames per second\n"
              << "peak memory: " << peakMegabytes() << " MB\n";
    std::filesystem::remove_all(dataDir);
    return exitCode == 0 && lastWon == 60 ? 0 : 1;
}
