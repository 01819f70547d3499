/*
 * Starts a program with posix_spawn, its standard output and error joined in one pipe, and turns
 * its wait status into a ChildResult. runChild does this in one blocking call. RunningChild splits
 * the same work between constructor, finish and destructor, which share the pid, the pipe's
 * reading end and whether the child has been reaped.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

// The pointers lead into the strings' own buffers, so `texts` must outlive them unchanged. The
// closing null ends the array, as argv and envp require.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Stops at end of file or at a read error. On a non-blocking descriptor an empty pipe ends it too,
// which finish relies on.
std::string readAll(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = read(fd, buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<size_t>(got));
    }
    return text;
}

// Starts the program with its output going into a pipe and the `closed` descriptors closed; the
// pipe's reading end, or -1 when it could not be started.
int spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          const std::vector<int>& closed, const posix_spawnattr_t* attributes, pid_t& pid) {
    std::vector<std::string> args = arguments;
    std::vector<std::string> env(environment);
    // The inherited entries go after the caller's, so a lookup that takes the first match finds
    // the caller's value when a name occurs twice.
    for (char** entry = environ; *entry; ++entry) {
        env.emplace_back(*entry);
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // File actions run in the order they were added: closing 1 or 2 before the dup2 calls would be
    // undone by them.
    for (const int fd : closed) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    const int spawned = posix_spawn(&pid, args.front().c_str(), &actions, attributes,
                                    pointersTo(args).data(), pointersTo(env).data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a writing end, readAll would never see end of file.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    return pipeEnds[0];
}

void setEnded(int status, ChildResult& result) {
    // An exit with status 3 gives exitCode 3 and signal 0; death by SIGKILL gives -1 and SIGKILL.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::vector<int>& closed) {
    ChildResult result;
    pid_t pid = 0;
    const int output = spawn(arguments, environment, closed, nullptr, pid);
    result.pid = pid;
    if (output >= 0) {
        // Reading comes before waiting: a child that fills the pipe blocks until someone reads, so
        // waiting first could hang both.
        result.output = readAll(output);
        int status = 0;
        waitpid(pid, &status, 0);
        setEnded(status, result);
        close(output);
    }
    return result;
}

RunningChild::RunningChild(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Group 0 makes the child the leader of a new group numbered by its own pid, which is why kill
    // takes -m_pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETPGROUP);
    m_output = spawn(arguments, environment, {}, &attributes, m_pid);
    posix_spawnattr_destroy(&attributes);
    if (m_output < 0) {
        throw std::runtime_error("cannot start " + arguments.front());
    }
}

RunningChild::~RunningChild() {
    kill(-m_pid, SIGKILL); // the child and whatever it left running in its group
    if (!m_reaped) {
        waitpid(m_pid, nullptr, 0);
    }
    close(m_output);
}

ChildResult RunningChild::finish(std::chrono::seconds deadline) {
    ChildResult result;
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child runs, so this polls every 20 ms.
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Keeps the destructor from waiting again for a pid that is already reaped.
    m_reaped = true;
    setEnded(status, result);
    fcntl(m_output, F_SETFL, O_NONBLOCK); // what is left in the pipe; a grandchild may hold it
    result.output = readAll(m_output);
    return result;
}

} // namespace testing_support
