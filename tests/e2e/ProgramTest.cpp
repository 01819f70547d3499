// The program as main runs it, in this process: what reaches the terminal, where the log
// file goes, and runs that must end with an error before they start.
#include "app/Program.h"

#include "engine/base/Log.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using app::Program;

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;

struct ProgramRun {
    int code;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty text, so a missing log shows up as a failed
// search in the test and not as an exception.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// lstat looks at the path itself and does not follow a symbolic link. The mask drops the file type
// and keeps the permission bits with setuid, setgid and sticky, so an unexpected special bit fails
// the comparison as well.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t countOf(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// A home, data and state folder of the test's own, so that nothing reaches the user's.
class ProgramTest : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not share files. Members are
    // initialised in the order they are declared, and m_root has to stay first because the three
    // variables are built from it.
    ProgramTest()
        : m_root(fs::path(testing::TempDir()) / "crystalroad-program" /
                 testing::UnitTest::GetInstance()->current_test_info()->name()),
          m_home("HOME", (m_root / "home").c_str()),
          m_dataHome("XDG_DATA_HOME", (m_root / "data").c_str()),
          m_stateHome("XDG_STATE_HOME", (m_root / "state").c_str()) {
        // What an earlier run left is removed, and only the root is made again. The home, data and
        // state folders do not exist yet, so a test can tell from their presence that the program
        // made them.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    // The echo setting is shared by the whole process. run() turns it off itself, and this also
    // covers a run() left by an exception.
    ~ProgramTest() override { engine::Log::setEchoToStderr(false); }

    // The log's lines reach the terminal as in a real run.
    ProgramRun run(std::vector<std::string> args) {
        args.insert(args.begin(), "crystalroad");
        std::vector<const char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        std::ostringstream out, err;
        engine::Log::setEchoToStderr(true);
        const int code = Program::run(static_cast<int>(argv.size()), argv.data(), out, err);
        engine::Log::setEchoToStderr(false);
        return {code, out.str(), err.str()};
    }
    // Only the path is given; the folder does not exist until the program or a test creates it.
    std::string dataDir() const { return (m_root / "run").string(); }

    fs::path m_root;
    ScopedEnv m_home;
    ScopedEnv m_dataHome;
    ScopedEnv m_stateHome;
};

TEST_F(ProgramTest, AnAutopilotRunShowsOneLinePerRaceAndKeepsTheRestInTheLogFile) {
    const ProgramRun quiet =
        run({"--headless", "--autopilot", "--races", "1", "--seed", "7", "--data-dir", dataDir()});
    EXPECT_EQ(quiet.code, 0);
    // The log checked below holds warnings from this same run, so an empty error stream shows that
    // they were kept off the terminal.
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(countOf(quiet.out, "\n"), 1u) << quiet.out;
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the text.
    EXPECT_EQ(quiet.out.rfind("race level=1 result=", 0), 0u) << quiet.out;

    const fs::path logFile = fs::path(dataDir()) / "crystalroad.log";
    const std::string log = readAll(logFile);
    // The leading space stands for whatever the file puts before the level on each line; the
    // terminal lines in the next test are searched without it.
    for (const char* line :
         {" debug: procent = ", " debug: finish  <>  ", " warning: Create _PellixManager ...",
          " warning: >__Banner: Loaded - index = ", " info: ads: load "}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // Read and write for the owner, nothing for group or others.
    EXPECT_EQ(modeOf(logFile), 0600u);
}

TEST_F(ProgramTest, VerboseShowsEveryLineOnTheTerminal) {
    const ProgramRun verbose = run({"--headless", "--autopilot", "--races", "1", "--seed", "7",
                                    "--data-dir", dataDir(), "--verbose"});
    EXPECT_EQ(verbose.code, 0);
    // Debug and warning lines carry their level on the terminal, while the info line starts with
    // its text directly, hence the line break before "ads: load".
    for (const char* line : {"debug: procent = ", "debug: finish  <>  ",
                             "warning: Create _PellixManager ...", "\nads: load "}) {
        EXPECT_NE(verbose.err.find(line), std::string::npos) << line;
    }
    // The race line stays on the normal output and appears once; verbose lines go to the error
    // stream.
    EXPECT_EQ(countOf(verbose.out, "race level="), 1u);
}

TEST_F(ProgramTest, WithoutADataFolderTheLogGoesToTheStateFolder) {
    const ProgramRun plain = run({"--headless", "--frames", "2"});
    EXPECT_EQ(plain.code, 0) << plain.err;
    const fs::path folder = m_root / "state" / "crystalroad";
    EXPECT_NE(readAll(folder / "crystalroad.log").find("Create _PellixManager"), std::string::npos);
    // The fixture did not create the state folder, so the program makes both levels, and each must
    // be open to the owner only.
    EXPECT_EQ(modeOf(m_root / "state"), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    // Settings and log part ways here: the settings go to the data folder, and the log must not
    // appear beside them.
    EXPECT_TRUE(fs::exists(m_root / "data" / "crystalroad" / "settings.json"));
    EXPECT_FALSE(fs::exists(m_root / "data" / "crystalroad" / "crystalroad.log"));
}

TEST_F(ProgramTest, ALogFileThatCannotBeOpenedIsOneWarningAndTheRunGoesOn) {
    fs::create_directories(dataDir());
    fs::permissions(dataDir(), fs::perms::owner_all); // a private folder: no warning of its own
    std::ofstream(m_root / "elsewhere") << "keep\n";
    // The log's name is now a link to a file with known content. The program must refuse to open
    // it, and the unchanged "keep" below shows that nothing was written through the link.
    fs::create_symlink(m_root / "elsewhere", fs::path(dataDir()) / "crystalroad.log");
    const ProgramRun linked = run({"--headless", "--frames", "30", "--data-dir", dataDir()});
    EXPECT_EQ(linked.code, 0);
    EXPECT_EQ(countOf(linked.err, "warning: "), 1u) << linked.err;
    EXPECT_NE(linked.err.find("crystalroad.log cannot be opened"), std::string::npos);
    EXPECT_EQ(readAll(m_root / "elsewhere"), "keep\n");
    // Going on without a log must not cost the progress: the settings are still written to the
    // same folder.
    EXPECT_TRUE(fs::exists(fs::path(dataDir()) / "settings.json"));
}

// --headless, or a window run on a machine without a display.
TEST_F(ProgramTest, AScreenshotWithoutAWindowFailsBeforeTheRun) {
    // These two variables matter for the pass without --headless, which must fail for want of a
    // display even on a developer's desktop.
    const ScopedEnv noX11("DISPLAY", nullptr);
    const ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    const fs::path shot = m_root / "shot.png";
    for (const bool headless : {true, false}) {
        std::vector<std::string> args = {"--frames", "600",          "--data-dir",
                                         dataDir(),  "--screenshot", shot.string()};
        if (headless) {
            args.insert(args.begin(), "--headless");
        }
        const ProgramRun refused = run(args);
        EXPECT_NE(refused.code, 0) << headless;
        EXPECT_NE(refused.err.find("--screenshot needs a window"), std::string::npos)
            << refused.err;
        // The message has to name the full path of the picture, so the user knows which file will
        // not appear.
        EXPECT_NE(refused.err.find(shot.string() + " is not written"), std::string::npos);
        EXPECT_FALSE(fs::exists(shot));
    }
}

// The refusal has to come before any folder is prepared. An empty path taken as "not given" would
// instead start a run in the default folders, which the three checks at the end would notice.
TEST_F(ProgramTest, AnEmptyDataFolderOrScreenshotIsRefusedWithoutTouchingAnyFolder) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--frames", "2", "--data-dir", ""},
         "--data-dir: needs a value, not an empty text"},
        {{"--frames", "2", "--screenshot", ""}, "--screenshot: needs a value, not an empty text"},
        {{"--headless", "--data-dir="}, "--data-dir"},
    };
    for (const auto& c : cases) {
        const ProgramRun refused = run(c.args);
        EXPECT_NE(refused.code, 0) << c.message;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.out.empty()) << refused.out;
    }
    EXPECT_FALSE(fs::exists(m_root / "data"));
    EXPECT_FALSE(fs::exists(m_root / "state"));
    EXPECT_FALSE(fs::exists(m_root / "home"));
}

} // namespace
