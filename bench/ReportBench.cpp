// The balancing report as one measurement: the game's executable plays 100 novice
// campaigns on every core this process may use and writes the report; prints the wall
// time with the core count against the goal of 60 s. Usage: ReportBench [runs [profile]]
// (pin it with taskset -c 0,1 to see two cores).
#include "app/balance/CampaignPool.h"
#include "bench/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalSeconds = 60.0;

} // namespace

int main(int argc, char** argv) {
    const std::string runs = argc > 1 ? argv[1] : "100";
    const std::string profile = argc > 2 ? argv[2] : "novice";
    const std::filesystem::path dir = bench::makeTempFolder();
    const std::string page = (dir / "report.html").string();
    std::vector<std::string> args{
        CR_GAME_EXECUTABLE,      "--headless", "--report", page, "--runs", runs, "--seed", "1",
        "--autopilot=" + profile};
    std::vector<char*> argvChild;
    for (std::string& arg : args) {
        argvChild.push_back(arg.data());
    }
    argvChild.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, CR_GAME_EXECUTABLE, nullptr, nullptr, argvChild.data(), environ) != 0) {
        std::cerr << "cannot start " << CR_GAME_EXECUTABLE << "\n";
        return 2;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(dir);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::cout << "balancing report, " << runs << " " << profile << " campaigns on "
              << app::balance::CampaignPool::cores() << " cores" << (ok ? "" : " (FAILED)") << ": "
              << seconds << " s (target <= " << kGoalSeconds << " s)\n";
    return ok ? 0 : 1;
}
