// The real executable started with some of its standard descriptors closed, as launchers
// and service managers may start it: the files it opens keep what belongs in them, so
// the lock file holds the game's process id alone and the log gets no race lines.
#include "tests/support/ChildProcess.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runChild;

struct ClosedCase {
    const char* name;
    std::vector<int> closed;
};

void PrintTo(const ClosedCase& c, std::ostream* out) {
    *out << c.name;
}

class ClosedDescriptorsTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedDescriptorsTest, TheLockFileAndTheLogKeepTheirOwnLines) {
    char pattern[] = "/tmp/cr-closed-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path data = pattern;
    // --verbose puts every log line on standard error, the race lines go to standard output.
    const auto run = runChild({CR_GAME_EXECUTABLE, "--headless", "--autopilot", "--seed", "42",
                               "--races", "1", "--verbose", "--data-dir", data.string()},
                              {}, GetParam().closed);
    const std::string lock = readBytes(data / "crystalroad.lock");
    const std::string log = readBytes(data / "crystalroad.log");
    fs::remove_all(data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(lock, std::to_string(run.pid) + "\n");
    EXPECT_EQ(log.find("race level="), std::string::npos) << log.substr(0, 400);
    EXPECT_NE(log.find("--- log opened"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Closed, ClosedDescriptorsTest,
    ::testing::Values(ClosedCase{"Output", {STDOUT_FILENO}}, ClosedCase{"Errors", {STDERR_FILENO}},
                      ClosedCase{"InputAndOutput", {STDIN_FILENO, STDOUT_FILENO}},
                      ClosedCase{"All", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
