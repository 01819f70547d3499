#pragma once
// Runs a program as a child process of the test, without a shell, and hands back its exit
// status and everything it wrote to standard output and standard error.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string output;
    int pid = 0;    // the process it ran as
    int signal = 0; // the signal that ended it, if one did
};

// `environment` entries (NAME=value) are added to the test's own environment; the child
// starts with the `closed` descriptors (of 0, 1 and 2) closed.
ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {},
                     const std::vector<int>& closed = {});

// A child left running while the test acts on it (sends it signals, watches its files):
// in a process group of its own, every signal handled as by default whatever the test
// runner ignores. When the object goes, what still runs in its group is killed.
class RunningChild {
public:
    explicit RunningChild(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment = {});
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    pid_t pid() const { return m_pid; }
    // Waits for its end and reads its output (what a pipe holds: a child that writes more
    // waits for the reader); one still running at the deadline is killed
    // (exitCode -1, signal SIGKILL).
    ChildResult finish(std::chrono::seconds deadline);

private:
    pid_t m_pid = 0;
    int m_output = -1;
    bool m_reaped = false;
};

} // namespace testing_support
