/*
 * Plays campaigns as child processes, several at a time, and hands their records to the caller in
 * index order. play() repeats three steps: fill the free places, wait for a signal, then either
 * stop everything or collect the children that ended. Each child writes to paths of its own, which
 * collect() reads and removes. A record that ends early is held back until those before it are
 * handed over, and a failed campaign is handed over as an empty one, so that it does not block the
 * rest.
 */
#include "app/balance/CampaignPool.h"

#include "app/autopilot/AutopilotRandom.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <ostream>
#include <system_error>
#include <vector>

// POSIX has the program declare this itself; passing it to posix_spawn gives the children this
// process's environment.
extern char** environ;

namespace app::balance {

namespace {

using Campaigns = CampaignPool::Campaigns;

// What one campaign writes. The paths follow from its index alone, so they are worked out again
// when it ends instead of being stored.
struct Run {
    std::filesystem::path record;
    std::filesystem::path log;
    std::filesystem::path data;
};

// Index 7 gives run-7.txt, run-7.log and data-7, so campaigns running side by side do not share
// files.
Run paths(const std::filesystem::path& workDir, size_t index) {
    const std::string name = "run-" + std::to_string(index);
    return {workDir / (name + ".txt"), workDir / (name + ".log"),
            workDir / ("data-" + std::to_string(index))};
}

// The seed depends on the base seed and the index only, so it is the same for any number of
// workers.
std::vector<std::string> arguments(const Campaigns& campaigns, size_t index, const Run& run) {
    std::vector<std::string> args{campaigns.executable.string(),
                                  "--headless",
                                  "--autopilot=" + campaigns.profile,
                                  "--seed",
                                  std::to_string(CampaignPool::seedOf(campaigns.seed, index)),
                                  "--data-dir",
                                  run.data.string(),
                                  "--campaign-record",
                                  run.record.string()};
    if (campaigns.races) {
        args.insert(args.end(), {"--races", std::to_string(*campaigns.races)});
    }
    if (campaigns.tuning) {
        args.insert(args.end(),
                    {"--tuning", std::filesystem::absolute(*campaigns.tuning).string()});
    }
    return args;
}

// Starts one campaign with the signal mask the report had; 0 when it could not be started.
pid_t start(const std::vector<std::string>& args, const Run& run, const sigset_t& mask) {
    // The pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns; the null pointer ends the list.
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is dropped. Standard error goes to the log, which collect() prints if the
    // campaign fails.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &mask);
    // Without this flag the mask set above would be ignored and the child would inherit the one in
    // force here.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, and it does not search PATH,
    // so the executable must be given as a path. No child has the id 0, which leaves it free to
    // mean failure.
    const int failed = posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

// The campaign's record; its files are removed once read, so that the working folder of
// a long report holds only the campaigns under way.
std::optional<autopilot::CampaignRecord> collect(const Run& run, bool exitedWell,
                                                 std::ostream& err) {
    std::optional<autopilot::CampaignRecord> record;
    // A record is read only after exit status 0, since a campaign that broke off may have left
    // half a file.
    if (std::ifstream in(run.record); exitedWell && in) {
        record = autopilot::CampaignRecord::read(in);
    }
    if (!record) {
        std::ifstream log(run.log);
        err << "campaign " << run.record.stem().string() << " failed:\n" << log.rdbuf() << "\n";
    }
    // With an error code these calls report failure instead of throwing, so a leftover that cannot
    // be removed does not end the report.
    std::error_code ignored;
    std::filesystem::remove(run.record, ignored);
    std::filesystem::remove(run.log, ignored);
    std::filesystem::remove_all(run.data, ignored);
    return record;
}

// The campaigns under way and the records that wait for an earlier one.
class Playing {
public:
    Playing(const Campaigns& campaigns, const std::filesystem::path& workDir,
            const TerminationSignals& signals, const CampaignPool::Take& take, std::ostream& err)
        : m_campaigns(campaigns), m_workDir(workDir), m_signals(signals), m_take(take), m_err(err) {
    }

    // Once this holds, no record is waiting either: each index has ended, so ended() has found no
    // gap to stop at.
    bool done() const { return m_next >= end() && m_running.empty(); }

    void startUpTo(size_t workers) {
        while (m_next < end() && m_running.size() < workers) {
            // The index moves on even if the start fails, so each campaign is tried once. A failed
            // start takes no place among the workers, and the loop goes on to the next index.
            const size_t index = m_next++;
            const Run run = paths(m_workDir, index);
            if (const pid_t pid =
                    start(arguments(m_campaigns, index, run), run, m_signals.childMask())) {
                m_running[pid] = index;
            } else {
                m_err << "cannot start " << m_campaigns.executable.string() << "\n";
                ended(index, std::nullopt);
            }
        }
    }

    // Collects every campaign process that has ended.
    void collectEnded() {
        int status = 0;
        pid_t pid = 0;
        // Several children may end behind a single signal, as pending signals of one kind are
        // merged, so this loops until waitpid returns 0 for "none ended yet".
        while (!m_running.empty() && (pid = waitpid(-1, &status, WNOHANG)) > 0) {
            const auto found = m_running.find(pid);
            if (found == m_running.end()) {
                // A child that was not started here is reaped and otherwise ignored.
                continue;
            }
            const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // Copied before the erase, which invalidates the iterator.
            const size_t index = found->second;
            m_running.erase(found);
            ended(index, collect(paths(m_workDir, index), exitedWell, m_err));
        }
        if (pid < 0 && errno != EINTR) { // no child left to wait for: none can tell its end
            for (const auto& [lost, index] : m_running) {
                ended(index, collect(paths(m_workDir, index), false, m_err));
            }
            m_running.clear();
        }
    }

    // Ends every campaign under way and waits for it.
    void stopAll() {
        // All are killed before the first wait, so they end side by side. SIGKILL cannot be
        // caught, so a child cannot hold up the waits by handling it.
        for (const auto& [pid, index] : m_running) {
            kill(pid, SIGKILL);
        }
        for (const auto& [pid, index] : m_running) {
            waitpid(pid, nullptr, 0);
        }
        m_running.clear();
    }

private:
    size_t end() const { return m_campaigns.first + m_campaigns.count; }

    void ended(size_t index, std::optional<autopilot::CampaignRecord> record) {
        m_waiting.emplace(index, std::move(record));
        // The map is sorted by index and m_handed is the next one due. If campaigns 2, 0, 1 end in
        // that order, 2 waits, 0 goes out at once, and 1 releases both 1 and 2.
        while (!m_waiting.empty() && m_waiting.begin()->first == m_handed) {
            m_take(m_handed, std::move(m_waiting.begin()->second));
            m_waiting.erase(m_waiting.begin());
            ++m_handed;
        }
    }

    // Only references are kept, so the arguments of play() must outlive this object.
    const Campaigns& m_campaigns;
    const std::filesystem::path& m_workDir;
    const TerminationSignals& m_signals;
    const CampaignPool::Take& m_take;
    std::ostream& m_err;
    std::map<pid_t, size_t> m_running;
    std::map<size_t, std::optional<autopilot::CampaignRecord>> m_waiting;
    // These read m_campaigns, which must stay declared above them to be initialised first. Indexes
    // from m_handed up to m_next are running or waiting.
    size_t m_next = m_campaigns.first;
    size_t m_handed = m_campaigns.first;
};

} // namespace

int CampaignPool::play(const Campaigns& campaigns, int workers,
                       const std::filesystem::path& workDir, const TerminationSignals& signals,
                       const Take& take, std::ostream& err) {
    Playing playing(campaigns, workDir, signals, take, err);
    // With 0 workers nothing would ever start and the loop could not finish; a negative number
    // would turn into a huge one in the cast.
    const auto atOnce = static_cast<size_t>(std::max(workers, 1));
    while (!playing.done()) {
        playing.startUpTo(atOnce);
        // If the last starts all failed, no child is left whose end could wake the wait, so it is
        // skipped.
        int signal = playing.done() ? 0 : signals.wait();
        // Campaigns ended by the same Ctrl-C are not failures to report.
        signal = signal ? signal : signals.pending();
        if (signal) {
            playing.stopAll();
            return signal;
        }
        playing.collectEnded();
    }
    return 0;
}

uint64_t CampaignPool::seedOf(uint64_t seed, size_t index) {
    return autopilot::AutopilotRandom::derive(seed, static_cast<uint64_t>(index));
}

int CampaignPool::cores() {
#ifdef __EMSCRIPTEN__
    return 1; // the web toolchain's C library knows no processor sets
#else
    // Counts the processors this process may run on, not those of the machine: 2 if it is confined
    // to two of eight. If the set cannot be read, one worker still gets the work done.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return std::max(CPU_COUNT(&set), 1);
#endif
}

} // namespace app::balance
