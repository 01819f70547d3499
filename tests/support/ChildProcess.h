#pragma once
// Runs a program as a child process of the test, without a shell, and hands back its exit
// status and everything it wrote to standard output and standard error.
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string output;
};

// `environment` entries (NAME=value) are added to the test's own environment.
ChildResult runChild(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {});

} // namespace testing_support
