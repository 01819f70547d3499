// The real executable opens its window through the window module beside it and draws
// the game there.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::runChild;

TEST(WindowModuleTest, ExecutableLoadsTheModuleAndDrawsTheGame) {
    // mkdtemp replaces the X's in place, so this must be a writable array, and the path is built
    // from it only afterwards.
    char pattern[] = "/tmp/cr-module-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path shot = dir / "garage.png";
    // LD_DEBUG=libs makes the dynamic loader print the libraries it searches for, which puts the
    // module's name into the output checked below.
    const auto run = runChild({CR_GAME_EXECUTABLE, "--frames", "5", "--data-dir",
                               (dir / "data").string(), "--screenshot", shot.string()},
                              {"LD_DEBUG=libs", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("crystalroad_window"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("running headless"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(shot));
    // Rules out an empty or cut-off file, but does not look at the picture itself.
    EXPECT_GT(fs::file_size(shot), 1000u);
    fs::remove_all(dir);
}

} // namespace
