// The balancing report as one measurement: the game's executable plays 100 novice
// campaigns on every core this process may use and writes the report; prints the wall
// time with the core count against the goal of 60 s. Then the same report as a sweep:
// four shares, two at a time on half the cores each, and their merge; prints the
// campaigns per second per core of both and checks that the merged files are the whole
// run's. Usage: ReportBench [runs [profile]] (pin it with taskset -c 0,1 to see two cores).
#include "app/balance/CampaignPool.h"
#include "bench/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Command = std::vector<std::string>;

constexpr double kGoalSeconds = 60.0;
// Campaigns per second per core of a sweep. A 15-core machine shared with other builds
// (load 55 to 95) gave 0.22 to 0.28 in shares and 0.23 to 0.26 whole: the goal is about
// 60 % of that, under the noise of a busy machine but over a share that leaves half its
// cores idle or campaigns that cost half as much again.
constexpr double kGoalPerCore = 0.15;
constexpr int kShares = 4;
constexpr int kSharesAtOnce = 2;

void start(Command args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet; // the report's own line of where it wrote its files
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, CR_GAME_EXECUTABLE, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) {
        std::cerr << "cannot start " << CR_GAME_EXECUTABLE << "\n";
        std::exit(2);
    }
}

// Runs the commands, `atOnce` at a time, each started as soon as one ends (as GNU
// parallel runs the shares of a sweep); whether all succeeded.
bool runAll(const std::vector<Command>& commands, size_t atOnce) {
    bool ok = true;
    size_t running = 0;
    for (size_t next = 0; next < commands.size() || running > 0;) {
        if (next < commands.size() && running < atOnce) {
            start(commands[next++]);
            ++running;
            continue;
        }
        int status = 0;
        if (wait(&status) < 0) {
            return false;
        }
        --running;
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool sameFiles(const fs::path& dir, const std::string& a, const std::string& b) {
    for (const char* ending : {".html", ".csv", "-cars.csv", ".json"}) {
        if (contents(dir / (a + ending)) != contents(dir / (b + ending))) {
            return false;
        }
    }
    return true;
}

// The sweep of the report: its shares, then their merge; whether it made the whole run's files.
bool sweep(const Command& report, const fs::path& dir, int cores) {
    const int workers = std::max(cores / kSharesAtOnce, 1);
    std::vector<Command> shares;
    for (int k = 1; k <= kShares; ++k) {
        Command share = report;
        share.insert(share.end(), {"--report", (dir / "sweep.html").string(), "--shard",
                                   std::to_string(k) + "/" + std::to_string(kShares), "--workers",
                                   std::to_string(workers)});
        shares.push_back(share);
    }
    Command merge{CR_GAME_EXECUTABLE, "--headless", "--report", (dir / "merged.html").string(),
                  "--merge"};
    for (int k = 1; k <= kShares; ++k) {
        merge.push_back(
            (dir / ("sweep-" + std::to_string(k) + "-of-" + std::to_string(kShares) + ".part"))
                .string());
    }
    return runAll(shares, kSharesAtOnce) && runAll({merge}, 1) &&
           sameFiles(dir, "report", "merged");
}

} // namespace

int main(int argc, char** argv) {
    const std::string runs = argc > 1 ? argv[1] : "100";
    const std::string profile = argc > 2 ? argv[2] : "novice";
    const fs::path dir = bench::makeTempFolder();
    const int cores = app::balance::CampaignPool::cores();
    const Command report{CR_GAME_EXECUTABLE,      "--headless", "--runs", runs, "--seed", "1",
                         "--autopilot=" + profile};
    Command whole = report;
    whole.insert(whole.end(), {"--report", (dir / "report.html").string()});

    auto start = std::chrono::steady_clock::now();
    const bool ok = runAll({whole}, 1);
    const double seconds = secondsSince(start);
    start = std::chrono::steady_clock::now();
    const bool swept = ok && sweep(report, dir, cores);
    const double sweepSeconds = secondsSince(start);
    fs::remove_all(dir);

    const double perCore = std::stod(runs) / cores;
    std::cout << "balancing report, " << runs << " " << profile << " campaigns on " << cores
              << " cores" << (ok ? "" : " (FAILED)") << ": " << seconds
              << " s (target <= " << kGoalSeconds << " s)\n";
    std::cout << "the same report played whole: " << perCore / seconds
              << " campaigns per second per core\n";
    std::cout << "the same report in " << kShares << " shares, " << kSharesAtOnce
              << " at a time, and merged" << (swept ? "" : " (FAILED or not the same files)")
              << ": " << sweepSeconds << " s\n";
    std::cout << "campaigns per second per core: " << (swept ? perCore / sweepSeconds : 0.0)
              << " (target >= " << kGoalPerCore << ")\n";
    return ok && swept ? 0 : 1;
}
