// A headless start of the real executable, as a player's shell or a test runner starts it:
// from exec until the process has run its first frame, saved and exited, over many runs;
// and the peak memory of such a run. The window's libraries are never loaded for it.
// Between the game's runs a statically linked hello-world starts the same way, and the
// ratio of the two medians says what the game adds to the cost of any process start on
// this machine at this moment, whatever else keeps it busy.
#include "bench/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 41;
constexpr double kRatioGoal = 3.5;

struct Run {
    double ms = 0;
    double peakMb = 0;
};

// One run of the program with those arguments, its output thrown away; it must succeed.
Run startOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the run of %s failed\n", argv[0]);
        std::exit(2);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// `crystalroad --headless --frames 1` on its own data folder.
Run startGame(const std::filesystem::path& data) {
    return startOnce(
        {CR_GAME_EXECUTABLE, "--headless", "--frames", "1", "--data-dir", data.string()});
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    const std::filesystem::path dir = bench::makeTempFolder();
    std::vector<double> times;
    std::vector<double> peaks;
    std::vector<double> helloTimes;
    for (int i = 0; i < kRuns; ++i) {
        const Run run = startGame(dir / "data"); // the first run makes the folder
        times.push_back(run.ms);
        peaks.push_back(run.peakMb);
        helloTimes.push_back(startOnce({CR_HELLO_EXECUTABLE}).ms);
    }
    std::filesystem::remove_all(dir);
    std::printf("headless start, exec to exit after the first frame: median %.2f ms, min %.2f, "
                "max %.2f over %d runs (target <= 3 ms)\n",
                median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), kRuns);
    std::printf("static hello-world start: median %.2f ms, min %.2f, max %.2f\n",
                median(helloTimes), *std::min_element(helloTimes.begin(), helloTimes.end()),
                *std::max_element(helloTimes.begin(), helloTimes.end()));
    // The game maps a large executable that carries the C++ library (its --version alone
    // takes about twice the hello-world's time), builds its scene of some 850 objects and
    // reads its settings: 3 ms where the hello-world takes 0.9, not the same.
    std::printf("headless start / static hello-world: %.2f (target <= %.1f)\n",
                median(times) / median(helloTimes), kRatioGoal);
    std::printf("headless start peak memory: median %.1f MB (target <= 8 MB)\n", median(peaks));
    return 0;
}
