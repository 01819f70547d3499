#include "app/balance/CampaignPool.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <ostream>

extern char** environ;

namespace app::balance {

namespace {

struct Run {
    std::filesystem::path record;
    std::filesystem::path log;
};

Run paths(const std::filesystem::path& workDir, size_t index) {
    const std::string name = "run-" + std::to_string(index);
    return {workDir / (name + ".txt"), workDir / (name + ".log")};
}

// Starts one campaign; 0 when it could not be started.
pid_t start(const std::filesystem::path& executable, const std::string& profile,
            std::optional<int> races, uint64_t seed, const std::filesystem::path& dataDir,
            const Run& run) {
    std::vector<std::string> args{
        executable.string(),  "--headless", "--autopilot=" + profile, "--seed",
        std::to_string(seed), "--data-dir", dataDir.string(),         "--campaign-record",
        run.record.string()};
    if (races) {
        args.insert(args.end(), {"--races", std::to_string(*races)});
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

std::optional<autopilot::CampaignRecord> collect(const Run& run, bool exitedWell,
                                                 std::ostream& err) {
    std::ifstream in(run.record);
    std::optional<autopilot::CampaignRecord> record =
        exitedWell && in ? autopilot::CampaignRecord::read(in) : std::nullopt;
    if (!record) {
        std::ifstream log(run.log);
        err << "campaign " << run.record.stem().string() << " failed:\n" << log.rdbuf() << "\n";
    }
    return record;
}

} // namespace

std::vector<std::optional<autopilot::CampaignRecord>>
CampaignPool::play(const std::filesystem::path& executable, const std::string& profile,
                   std::optional<int> races, const std::vector<uint64_t>& seeds, int workers,
                   const std::filesystem::path& workDir, std::ostream& err) {
    std::vector<std::optional<autopilot::CampaignRecord>> records(seeds.size());
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && static_cast<int>(running.size()) < std::max(workers, 1)) {
            const Run run = paths(workDir, next);
            const auto dataDir = workDir / ("data-" + std::to_string(next));
            if (const pid_t pid = start(executable, profile, races, seeds[next], dataDir, run)) {
                running[pid] = next;
            } else {
                err << "cannot start " << executable.string() << "\n";
            }
            ++next;
        }
        if (running.empty()) {
            continue;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        const auto found = running.find(pid);
        if (pid < 0) {
            break; // no child left to wait for
        }
        if (found != running.end()) {
            const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            records[found->second] = collect(paths(workDir, found->second), exitedWell, err);
            running.erase(found);
        }
    }
    return records;
}

int CampaignPool::cores() {
#ifdef __EMSCRIPTEN__
    return 1; // the web toolchain's C library knows no processor sets
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return std::max(CPU_COUNT(&set), 1);
#endif
}

} // namespace app::balance
