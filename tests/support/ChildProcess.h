#pragma once
// Runs a program as a child process of the test, without a shell, and hands back its exit
// status and everything it wrote to standard output and standard error.
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string output;
    int pid = 0; // the process it ran as
};

// `environment` entries (NAME=value) are added to the test's own environment; the child
// starts with the `closed` descriptors (of 0, 1 and 2) closed.
ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {},
                     const std::vector<int>& closed = {});

} // namespace testing_support
