// A headless start of the real executable, as a player's shell or a test runner starts it:
// from exec until the process has run its first frame, saved and exited, over many runs;
// and the peak memory of such a run. The window's libraries are never loaded for it.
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

struct Run {
    double ms = 0;
    double peakMb = 0;
};

// One `crystalroad --headless --frames 1` on its own data folder, its output thrown away.
Run startOnce(const std::filesystem::path& data) {
    std::vector<std::string> args{CR_GAME_EXECUTABLE, "--headless", "--frames", "1",
                                  "--data-dir",       data.string()};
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
    if (posix_spawn(&pid, CR_GAME_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", CR_GAME_EXECUTABLE);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the headless run failed\n");
        std::exit(2);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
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
    for (int i = 0; i < kRuns; ++i) {
        const Run run = startOnce(dir / "data"); // the first run makes the folder
        times.push_back(run.ms);
        peaks.push_back(run.peakMb);
    }
    std::filesystem::remove_all(dir);
    std::printf("headless start, exec to exit after the first frame: median %.2f ms, min %.2f, "
                "max %.2f over %d runs (target <= 5 ms)\n",
                median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), kRuns);
    std::printf("headless start peak memory: median %.1f MB (target <= 8 MB)\n", median(peaks));
    return 0;
}
