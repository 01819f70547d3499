#include "tests/support/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

extern char** environ;

namespace testing_support {

namespace {

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::string readAll(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = read(fd, buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<size_t>(got));
    }
    return text;
}

} // namespace

ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::vector<int>& closed) {
    std::vector<std::string> args = arguments;
    std::vector<std::string> env(environment);
    for (char** entry = environ; *entry; ++entry) {
        env.emplace_back(*entry);
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    for (const int fd : closed) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args.front().c_str(), &actions, nullptr,
                                    pointersTo(args).data(), pointersTo(env).data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    ChildResult result;
    result.pid = pid;
    if (spawned == 0) {
        result.output = readAll(pipeEnds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeEnds[0]);
    return result;
}

} // namespace testing_support
