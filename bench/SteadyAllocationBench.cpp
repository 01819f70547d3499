// Heap allocations of steady play, counted from outside the process: the real executable
// runs headless with the allocation counter preloaded (liballocation_counter), once for
// kShortRun and once for kLongRun frames from a fresh data folder each. Both runs are the
// same up to the short one's end, and start and exit cost the same in both, so the
// difference of the two counts is what the extra frames allocated.
//
// Two kinds of play: the autopilot playing the campaign (garage, level map, races,
// finish screens, ads between screens), and the game left alone in the garage, as a
// player who puts the phone down leaves it (no autopilot, the menu music and the ads
// keep going).
#include "bench/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr long kShortRun = 30000;
constexpr long kLongRun = 60000;
constexpr double kGoal = 0.01;

struct Play {
    const char* name;
    std::vector<std::string> options;
};

// The environment of this process with the counter preloaded and its count file named.
std::vector<std::string> counterEnvironment(const std::filesystem::path& countFile) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("CR_ALLOCATION_")) {
            variables.push_back(text);
        }
    }
    variables.push_back(std::string("LD_PRELOAD=") + CR_ALLOCATION_COUNTER);
    variables.push_back("CR_ALLOCATION_COUNT_FILE=" + countFile.string());
    return variables;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

// The allocations of one whole run of `frames` frames; the benchmark stops on a failed run.
long countRun(const Play& play, long frames, const std::filesystem::path& dir) {
    const std::filesystem::path data = dir / ("data-" + std::to_string(frames));
    const std::filesystem::path countFile = dir / "count";
    std::filesystem::remove_all(data);
    std::filesystem::remove(countFile);
    std::vector<std::string> args{CR_GAME_EXECUTABLE, "--headless"};
    args.insert(args.end(), play.options.begin(), play.options.end());
    for (const std::string& more : {std::string("--frames"), std::to_string(frames),
                                    std::string("--data-dir"), data.string()}) {
        args.push_back(more);
    }
    std::vector<std::string> environment = counterEnvironment(countFile);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawnError =
        posix_spawn(&pid, CR_GAME_EXECUTABLE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawnError != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s run of %ld frames failed\n", play.name, frames);
        std::exit(2);
    }
    long count = -1;
    std::ifstream(countFile) >> count;
    if (count < 0) {
        std::fprintf(stderr, "the counter wrote no count for the %s run\n", play.name);
        std::exit(2);
    }
    return count;
}

void measure(const Play& play, const std::filesystem::path& dir) {
    const long shortCount = countRun(play, kShortRun, dir);
    const long longCount = countRun(play, kLongRun, dir);
    const double perFrame =
        static_cast<double>(longCount - shortCount) / static_cast<double>(kLongRun - kShortRun);
    std::printf("%s: %ld allocations in %ld frames, %ld in %ld\n", play.name, shortCount, kShortRun,
                longCount, kLongRun);
    std::printf("%s allocations per frame: %.4f (%ld vs %ld frames) (target <= %g)\n", play.name,
                perFrame, kShortRun, kLongRun, kGoal);
}

} // namespace

int main() {
    const std::filesystem::path dir = bench::makeTempFolder();
    measure({"steady play", {"--autopilot", "--seed", "42"}}, dir);
    measure({"garage left alone", {"--seed", "42"}}, dir);
    std::filesystem::remove_all(dir);
    return 0;
}
