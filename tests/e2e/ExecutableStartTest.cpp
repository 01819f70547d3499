// The real executable: a headless run never loads the window backend's libraries (SDL,
// its fonts, images and sound), so it starts with the game alone.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::runChild;

TEST(ExecutableStartTest, HeadlessRunLoadsNoWindowLibrary) {
    char pattern[] = "/tmp/cr-start-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path data = pattern;
    // The dynamic loader lists every library it loads.
    const auto run =
        runChild({CR_GAME_EXECUTABLE, "--headless", "--frames", "3", "--data-dir", data.string()},
                 {"LD_DEBUG=libs"});
    fs::remove_all(data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("calling init"), std::string::npos) << "no loader trace";
    for (const char* library : {"libSDL2", "crystalroad_window", "libfreetype", "libasound"}) {
        EXPECT_EQ(run.output.find(library), std::string::npos) << library << " was loaded";
    }
}

} // namespace
