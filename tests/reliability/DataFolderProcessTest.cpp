// The data folder as real game processes meet it: a second game on a folder another game
// runs on says so, naming that game's process, and ends with a failure code without
// touching a file; two processes saving into one folder at once never leave a torn
// settings file; a path that is not a usable folder ends the run before anything is
// written; a FIFO where a file belongs does not hang the start; and a won race on counts
// at their limit keeps them there.
#include "app/GameSession.h"
#include "app/Options.h"
#include "content/GameIdentity.h"
#include "engine/base/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSettingsStore.h"
#include "engine/storage/SettingsJson.h"
#include "platform/analytics/JsonLinesSink.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using app::Options;

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::FileSettingsStore;

using testing_support::readBytes;
using testing_support::statMode;

namespace {

// A game process gets this long to start, run its frames and end.
constexpr auto kProcessDeadline = std::chrono::seconds(90);
// How long the two savers write while the test reads. All three processes work to one end time,
// computed before the forks.
constexpr auto kSavingTime = std::chrono::milliseconds(1500);

// Everything in the folder as it stands: name -> bytes, mode and modification time.
using FolderState = std::map<std::string, std::tuple<std::string, mode_t, long long>>;

// Looks at the top level only. lstat describes a link itself instead of its target, and only
// regular files are read, because opening a FIFO could block. Other entries get empty bytes and
// are compared by mode and time.
FolderState stateOf(const fs::path& dir) {
    FolderState state;
    for (const auto& entry : fs::directory_iterator(dir)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        // Whole nanoseconds, so that rewriting a file with the same bytes still shows as a change:
        // 2 s and 5 ns give 2000000005.
        const long long modified = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
        const std::string bytes = S_ISREG(info.st_mode) ? readBytes(entry.path()) : "";
        state[entry.path().filename().string()] = {bytes, info.st_mode, modified};
    }
    return state;
}

// The defaults describe a process that was killed at the deadline. A process that died from a
// signal also has finished false and exitCode -1, so finished means that it exited by itself.
struct Ended {
    bool finished = false;
    int exitCode = -1;
    std::string errors;
};

// A game started as its own process, with the command line's arguments.
class GameProcess {
public:
    // The child enters runGame, which does not return, so it never goes on with the test's own
    // code. The parent closes its copy of the write end; while that stayed open, the read loop in
    // wait() would never reach the end of the pipe.
    explicit GameProcess(const std::vector<std::string>& args) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        m_pid = fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            runGame(args, fds[1]);
        }
        ::close(fds[1]);
        m_errors = fds[0];
    }
    // A failed ASSERT can leave a test before wait() is called, so a game still running is killed
    // and reaped here. After reaping, the pid may belong to another process and must not be
    // signalled, hence the m_reaped check.
    ~GameProcess() {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_errors);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return m_pid; }

    // Waits for the end; a process still running at the deadline is killed.
    Ended wait() {
        Ended ended;
        const auto end = std::chrono::steady_clock::now() + kProcessDeadline;
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls every 10
        // ms and can watch the deadline.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                m_reaped = true;
                return ended;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_reaped = true;
        ended.finished = WIFEXITED(status);
        ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        char buffer[4096];
        // The child writes its problems just before it exits, so by now they wait in the pipe, and
        // reading goes on until the end of the pipe.
        for (ssize_t n; (n = ::read(m_errors, buffer, sizeof buffer)) > 0;) {
            ended.errors.append(buffer, static_cast<size_t>(n));
        }
        return ended;
    }

private:
    // The child: what main does, with the problems written to the pipe at the end.
    [[noreturn]] static void runGame(const std::vector<std::string>& args, int errors) {
        engine::Log::setEchoToStderr(false);
        std::vector<const char*> argv{"crystalroad"};
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        std::ostringstream out, err;
        int code = 1;
        auto parsed = Options::parse(static_cast<int>(argv.size()), argv.data(), out, err);
        // An int instead of Options means that parsing already decided how the process ends, so no
        // session is made.
        if (const int* exitCode = std::get_if<int>(&parsed)) {
            code = *exitCode;
        } else {
            // The session lives in this inner block so that it is destroyed before err is read
            // below. _exit runs no destructors, so without the block the session would not be torn
            // down at all.
            GameSession session(std::get<Options>(parsed), out, err);
            code = session.run();
        }
        const std::string text = err.str();
        [[maybe_unused]] const ssize_t n = ::write(errors, text.data(), text.size());
        // The child is a copy of the test runner. exit would run the runner's exit handlers and
        // flush its copied output buffers a second time; _exit does neither.
        _exit(code);
    }

    pid_t m_pid = -1;
    int m_errors = -1;
    bool m_reaped = false;
};

std::vector<std::string> headless(const fs::path& dir, long frames) {
    return {"--headless",           "--seed",     "7",         "--frames",
            std::to_string(frames), "--data-dir", dir.string()};
}

// Polls every 10 ms and gives up with false after kProcessDeadline. The condition is checked
// first, so one that already holds returns at once.
bool waitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + kProcessDeadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class DataFolderProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cr-owner-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Only root exists after this. Each test makes dir in the state it needs, or leaves that
        // to the game.
        dir = root / "data";
        engine::Log::setEchoToStderr(false);
    }
    void TearDown() override {
        std::error_code ec;
        // The read-only case leaves dir at mode 0500, so the owner's rights are added back before
        // removal. The error code keeps a missing dir or a dangling link from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root);
    }

    fs::path root;
    fs::path dir;
};

TEST_F(DataFolderProcessTest, ASecondGameIsRefusedNamingTheFirstAndTouchesNothing) {
    GameProcess first(headless(dir, 100000000));
    const fs::path lockFile = dir / DataFolder::lockFileName(content::gameIdentity().folderName);
    // Both conditions are needed: the pid shows that the first game owns the folder, and the
    // settings file shows that its first save is done, so the snapshot below has something to
    // protect.
    ASSERT_TRUE(waitFor([&] {
        return readBytes(lockFile) == std::to_string(first.pid()) + "\n" &&
               fs::exists(dir / FileSettingsStore::kFileName);
    })) << "the first game did not start";
    ASSERT_EQ(::kill(first.pid(), SIGSTOP), 0); // holds still while the second one tries
    const FolderState before = stateOf(dir);

    GameProcess second(headless(dir, 5));
    const Ended refused = second.wait();
    ASSERT_TRUE(refused.finished);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.errors.find(dir.string() + " is in use by another game (process " +
                                  std::to_string(first.pid()) + ")"),
              std::string::npos)
        << refused.errors;
    EXPECT_EQ(stateOf(dir), before) << "the refused game changed the folder";

    ::kill(first.pid(), SIGKILL);
    // Succeeds even if the process is already dead, because a child keeps its pid until it is
    // reaped. That is why this comes before first.wait(), which reaps it and makes sure it is gone
    // before the third game starts.
    ASSERT_EQ(::kill(first.pid(), SIGCONT), 0);
    first.wait();
    GameProcess third(headless(dir, 5));
    const Ended after = third.wait();
    EXPECT_TRUE(after.finished);
    EXPECT_EQ(after.exitCode, 0) << after.errors;
    // The killed game left its pid in the lock file, and that must not keep the third one out. The
    // file also outlives a normal end, so its presence alone does not mean that the folder is in
    // use.
    EXPECT_EQ(readBytes(lockFile), std::to_string(third.pid()) + "\n");
}

// Saves values of one size over and over until the time is up.
[[noreturn]] void saveUntil(const fs::path& dir, size_t padding,
                            std::chrono::steady_clock::time_point end) {
    engine::Log::setEchoToStderr(false);
    FileSettingsStore store(dir);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        store.setInt("n", i);
        // The length changes from save to save, by up to 6 characters: a padding of 10 gives 10 to
        // 16. Files of differing size make a mix of two saves likely to fail parsing.
        store.setString("pad", std::string(padding + static_cast<size_t>(i % 7), 'p'));
        if (!store.flush()) {
            _exit(EXIT_FAILURE);
        }
    }
    _exit(EXIT_SUCCESS);
}

TEST_F(DataFolderProcessTest, TwoProcessesSavingAtOnceNeverLeaveATornFile) {
    fs::create_directory(dir);
    const auto end = std::chrono::steady_clock::now() + kSavingTime;
    std::vector<pid_t> savers;
    // The sizes are far apart so that a short save written over a long one in place would leave a
    // tail of the old text behind.
    for (const size_t padding : {size_t{6000}, size_t{10}}) {
        const pid_t child = fork();
        if (child == 0) {
            saveUntil(dir, padding, end);
        }
        savers.push_back(child);
    }
    int snapshots = 0;
    int torn = 0;
    std::string example;
    while (std::chrono::steady_clock::now() < end) {
        const int fd = ::open((dir / FileSettingsStore::kFileName).c_str(), O_RDONLY);
        // The file does not exist until one of the savers has finished its first save.
        if (fd < 0) {
            continue;
        }
        std::string bytes;
        char buffer[16384];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
        ++snapshots;
        std::string problem;
        if (!engine::SettingsJson::parse(bytes, problem)) {
            ++torn;
            example = bytes.substr(0, 80) + " (" + problem + ")";
        }
    }
    for (const pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) << "a save failed";
    }
    // Without a minimum, a loop that hardly ever found the file would report no torn snapshots and
    // pass without having tested anything.
    EXPECT_GT(snapshots, 100);
    EXPECT_EQ(torn, 0) << "of " << snapshots << " snapshots, e.g. " << example;
    // Both savers have exited by now, so a temporary file still here would be one that a finished
    // save left behind.
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_FALSE(FileSettingsStore::tempWriter(entry.path().filename().string()))
            << entry.path();
    }
    std::printf("%d snapshots while two processes saved, %d torn\n", snapshots, torn);
}

struct UnusablePath {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UnusablePath. Without it, failures would show the struct as raw bytes.
void PrintTo(const UnusablePath& c, std::ostream* out) {
    *out << c.name;
}

// Builds on the plain fixture, which the TEST_F tests use as well, and adds the parameter through
// WithParamInterface.
class UnusableDataDirTest : public DataFolderProcessTest,
                            public ::testing::WithParamInterface<UnusablePath> {};

TEST_P(UnusableDataDirTest, EndsTheRunBeforeAnythingIsWrittenAndKeepsItsMode) {
    GetParam().make(dir);
    const mode_t mode = statMode(dir);
    // Taken of root, so dir itself is one of the entries. A file created and deleted again inside
    // dir would still change its modification time and fail the comparison below.
    const FolderState before = stateOf(root);
    Options options;
    options.headless = true;
    options.seed = 7;
    options.frames = 5;
    options.dataDir = dir;
    std::ostringstream out, err;
    GameSession session(options, out, err);
    // The folder is already refused while the session is constructed; run() then only has to
    // return a failure code.
    EXPECT_EQ(session.dataFolder(), nullptr);
    EXPECT_NE(session.run(), 0);
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
    EXPECT_EQ(statMode(dir), mode);
    EXPECT_EQ(stateOf(root), before);
    if (fs::is_directory(dir)) {
        EXPECT_TRUE(fs::is_empty(dir));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnusableDataDirTest,
    ::testing::Values(UnusablePath{"RegularFile",
                                   [](const fs::path& p) {
                                       std::ofstream(p) << "notes";
                                       fs::permissions(p, fs::perms(0644));
                                   },
                                   "is not a folder"},
                      UnusablePath{"DeviceNode",
                                   [](const fs::path& p) {
                                       // Creating a device node needs privileges on Linux; without
                                       // them this row fails here.
                                       ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)),
                                                 0);
                                   },
                                   "is not a folder"},
                      UnusablePath{"DanglingLink",
                                   [](const fs::path& p) {
                                       fs::create_symlink(p.parent_path() / "gone", p);
                                   },
                                   "is a symbolic link to nothing"},
                      UnusablePath{"ReadOnlyFolder",
                                   [](const fs::path& p) {
                                       fs::create_directory(p);
                                       fs::permissions(p, fs::perms(0500));
                                   },
                                   "is read-only (mode 0500)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderProcessTest, ASharedFolderIsUsedAsItIsWithAWarning) {
    fs::create_directory(dir);
    // chmod is used because the mode given when a folder is created is cut down by the umask. The
    // game must leave 01777, sticky bit included, as it is, yet keep its own settings file at
    // 0600, for the owner alone.
    ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
    GameProcess game(headless(dir, 5));
    const Ended ended = game.wait();
    EXPECT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    EXPECT_EQ(statMode(dir) & 07777, 01777u);
    EXPECT_EQ(statMode(dir / FileSettingsStore::kFileName) & 07777, 0600u);
}

// Opening a FIFO for reading normally blocks until a writer appears, and here none ever does. A
// start that hung would be killed by wait() at the deadline and show up as not finished. Each name
// gets a fresh folder, so just one FIFO is in place at a time.
TEST_F(DataFolderProcessTest, AFifoWhereAFileBelongsDoesNotHangTheStart) {
    for (const char* name :
         {FileSettingsStore::kFileName, platform::analytics::JsonLinesSink::kFileName}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        fs::permissions(dir, fs::perms::owner_all);
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
        GameProcess game(headless(dir, 30));
        const Ended ended = game.wait();
        EXPECT_TRUE(ended.finished) << "the start hung";
        EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    }
}

TEST_F(DataFolderProcessTest, AWonRaceOnCountsAtTheirLimitKeepsThemThere) {
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
    nlohmann::json seeded;
    for (const char* color : {"red", "green", "blue", "yellow", "purpur"}) {
        seeded[color] = INT_MAX;
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(dir / FileSettingsStore::kFileName) << seeded.dump();
    GameProcess game(
        {"--headless", "--seed", "7", "--autopilot", "--races", "1", "--data-dir", dir.string()});
    const Ended ended = game.wait();
    ASSERT_TRUE(ended.finished) << "the run stopped";
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    const nlohmann::json saved =
        nlohmann::json::parse(readBytes(dir / FileSettingsStore::kFileName));
    for (const char* color : {"red", "green", "blue", "yellow", "purpur"}) {
        // A count that went past the limit would no longer equal INT_MAX, and a missing key reads
        // as 0, so both fail here.
        EXPECT_EQ(saved.value(color, 0), INT_MAX) << color;
    }
    // Proves that the race was won, since a lost one could leave the counts alone and pass for
    // nothing. A win replaces the first level's 9 with 1, 2 or 3, and the second level then stands
    // at 9, open.
    const std::string levels = saved.value("ld", std::string());
    EXPECT_TRUE(levels.starts_with("1,9") || levels.starts_with("2,9") || levels.starts_with("3,9"))
        << "the race was not won: " << levels.substr(0, 10);
}

} // namespace
