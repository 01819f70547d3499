// Claiming the data folder: a missing folder is made private to the user; a path that is
// not a usable folder is refused with a message and left exactly as it was; an existing
// folder keeps its mode; and one claim at a time holds the folder's lock.
#include "engine/storage/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/FileLockHolder.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using engine::DataFolder;
using engine::Log;
using engine::LogLevel;
namespace fs = std::filesystem;

using testing_support::modeOf;
using testing_support::readBytes;

namespace {

// Goes into the name of the lock file, so the tests and the claims have to use the same one.
constexpr const char* kGame = "racer";

// Sets the umask for one scope. The mask belongs to the whole process, so the old one, which
// umask() returns, is put back on every way out. Copying is disabled because a second copy would
// restore it a second time.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the generated name over
        // the X characters.
        char pattern[] = "/tmp/cr-folder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Log::setEchoToStderr(false);
        // Starts the capture empty, so warnings counted in a test are its own.
        Log::clearCapture();
    }
    void TearDown() override {
        // Some tests leave folders the owner cannot write to, and remove_all could not empty
        // those. Each folder gets its rights back when it is visited, before the iterator moves on
        // into it. Links are passed over because permissions() would follow them and change the
        // target.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
        fs::remove_all(dir);
    }

    fs::path dir;
    std::error_code ec;
};

TEST_F(DataFolderTest, AMissingFolderAndItsParentsAreMadePrivateWhateverTheUmask) {
    // With a mask of 0 nothing is taken off the requested modes, so 0700 and 0600 below have to be
    // what the claim itself asks for.
    const ScopedUmask permissive(0);
    const fs::path data = dir / "share" / "crystalroad";
    std::string problem;
    const auto folder = DataFolder::claim(data, kGame, problem);
    ASSERT_NE(folder, nullptr) << problem;
    EXPECT_EQ(folder->path(), data);
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(dir / "share"), 0700u);
    EXPECT_EQ(modeOf(data / DataFolder::lockFileName(kGame)), 0600u);
    // The lock file holds the process id in decimal and a newline.
    EXPECT_EQ(readBytes(data / DataFolder::lockFileName(kGame)), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(Log::count(LogLevel::Warning), 0u);
}

// One kind of path that cannot serve as the data folder: how to make it, and the part of the
// message that tells it from the other kinds.
struct RefusedPath {
    const char* name;
    // Makes the path under the folder; false when this system cannot make it.
    std::function<bool(const fs::path&)> make;
    const char* problem;
};

// GoogleTest finds this by argument lookup and prints the name; without it, a failure would show
// the raw bytes of the struct.
void PrintTo(const RefusedPath& c, std::ostream* out) {
    *out << c.name;
}

class RefusedPathTest : public DataFolderTest, public ::testing::WithParamInterface<RefusedPath> {};

TEST_P(RefusedPathTest, IsRefusedWithAMessageAndLeftAsItWas) {
    const fs::path path = dir / "data";
    // Some kinds need rights the test may lack, such as making a device node, so failing to make
    // one skips the case.
    if (!GetParam().make(path)) {
        GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    }
    const mode_t before = modeOf(path);
    // Counts what lies beside the path in the test folder. A claim that followed the dangling link
    // and created its target would raise the count.
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    };
    const auto entriesBefore = entries();
    std::string problem;
    EXPECT_EQ(DataFolder::claim(path, kGame, problem), nullptr);
    EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    EXPECT_EQ(modeOf(path), before);
    // symlink_status looks at the entry itself, so even a link left under the lock file's name
    // would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path / DataFolder::lockFileName(kGame))));
    EXPECT_EQ(entries(), entriesBefore) << "something was made beside it";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedPathTest,
    ::testing::Values(RefusedPath{"RegularFile",
                                  [](const fs::path& p) {
                                      std::ofstream(p) << "a file";
                                      // Sets the mode outright, so it does not depend on the umask
                                      // in force.
                                      fs::permissions(p, fs::perms(0644));
                                      return true;
                                  },
                                  "is not a folder"},
                      RefusedPath{"Fifo",
                                  [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
                                  "is not a folder"},
                      RefusedPath{"DeviceNode",
                                  [](const fs::path& p) {
                                      return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                                  },
                                  "is not a folder"},
                      RefusedPath{"DanglingLink",
                                  [](const fs::path& p) {
                                      // The target is not created, which is what makes the link
                                      // dangle.
                                      fs::create_symlink(p.parent_path() / "nowhere", p);
                                      return true;
                                  },
                                  "is a symbolic link to nothing"},
                      RefusedPath{"LinkToAFile",
                                  [](const fs::path& p) {
                                      // The target lies beside the link and so is part of the
                                      // entry count taken before the claim.
                                      std::ofstream(p.parent_path() / "target") << "a file";
                                      fs::create_symlink(p.parent_path() / "target", p);
                                      return true;
                                  },
                                  "is not a folder"},
                      RefusedPath{"ReadOnlyFolder",
                                  [](const fs::path& p) {
                                      fs::create_directory(p);
                                      fs::permissions(p, fs::perms(0500));
                                      return true;
                                  },
                                  "is read-only (mode 0500)"}),
    [](const auto& info) { return std::string(info.param.name); });

// What claiming a folder on a read-only mount says, from a child process that mounts one
// in a mount namespace of its own; empty when this system does not let it.
std::string problemOnAReadOnlyMount(const fs::path& at) {
    // The child sends its message through this pipe, since memory written after the fork is not
    // shared with the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The new namespace alone is not enough: mounts may still be shared with the parent's
        // namespace, so the whole tree is made private before the tmpfs goes on. The mount
        // disappears with the child, and the parent keeps seeing the plain folder.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", at.c_str(), "tmpfs", MS_RDONLY, "mode=0755") != 0) {
            // Leaves without writing, so the parent reads nothing and returns the empty string.
            // _exit also keeps the child from running the test program's exit handlers.
            _exit(1);
        }
        std::string problem;
        if (DataFolder::claim(at, kGame, problem)) {
            // A claim that succeeds must not look like a system that cannot mount, which is
            // reported as empty, so it sends a word of its own and the test fails on it.
            problem = "claimed";
        }
        [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], problem.data(), problem.size());
        _exit(0);
    }
    ::close(pipeEnds[1]);
    std::string problem;
    char buffer[512];
    // Reads until end of file, which comes only once every write end is closed; that is why the
    // parent closes its own copy first. The child is waited for after the reading, so it cannot be
    // stuck on a full pipe.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        problem.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return problem;
}

TEST_F(DataFolderTest, AFolderOnAReadOnlyMountIsRefusedSayingSo) {
    const fs::path mount = dir / "mounted";
    fs::create_directory(mount);
    const std::string problem = problemOnAReadOnlyMount(mount);
    if (problem.empty()) {
        GTEST_SKIP() << "cannot mount a read-only file system here";
    }
    EXPECT_NE(problem.find("Data folder " + mount.string() +
                           " is read-only: the file system it is on is mounted read-only"),
              std::string::npos)
        << problem;
    // The folder's mode is 0755, which lets the owner write, so the message must blame the mount
    // and leave the mode out.
    EXPECT_EQ(problem.find("(mode"), std::string::npos) << problem;
}

TEST_F(DataFolderTest, AnExistingFolderKeepsItsModeAndOneOpenToOthersIsWarnedAbout) {
    // Any right for group or others brings the warning, even the bare execute bits of 0711; only
    // 0700 stays quiet.
    const struct {
        mode_t mode;
        bool warned;
    } cases[] = {{01777, true}, {0755, true}, {0750, true}, {0700, false}, {0711, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode));
        // The warning of an earlier case would otherwise satisfy the check of a later one.
        Log::clearCapture();
        // to_string prints the mode in decimal, so 0700 makes the folder mode448. The names only
        // have to differ.
        const fs::path data = dir / ("mode" + std::to_string(c.mode));
        fs::create_directory(data);
        // Set by chmod, because the umask would take bits off a mode given at creation.
        ASSERT_EQ(::chmod(data.c_str(), c.mode), 0);
        std::string problem;
        const auto folder = DataFolder::claim(data, kGame, problem);
        ASSERT_NE(folder, nullptr) << problem;
        EXPECT_EQ(modeOf(data), c.mode);
        EXPECT_EQ(Log::contains("is open to other users", LogLevel::Warning), c.warned);
    }
}

TEST_F(DataFolderTest, ASecondClaimIsRefusedNamingTheOwnerUntilTheFirstEnds) {
    std::string problem;
    auto first = DataFolder::claim(dir, kGame, problem);
    ASSERT_NE(first, nullptr) << problem;
    const std::string lockBytes = readBytes(dir / DataFolder::lockFileName(kGame));

    // Both claims come from this process, so the lock has to hold between two claims of one
    // process too, and the owner named is this process id.
    EXPECT_EQ(DataFolder::claim(dir, kGame, problem), nullptr);
    EXPECT_NE(
        problem.find("is in use by another game (process " + std::to_string(::getpid()) + ")"),
        std::string::npos)
        << problem;
    EXPECT_EQ(readBytes(dir / DataFolder::lockFileName(kGame)), lockBytes)
        << "the refused claim wrote";

    // Destroying the folder object ends the claim, after which the same path can be claimed again.
    first.reset();
    EXPECT_NE(DataFolder::claim(dir, kGame, problem), nullptr) << problem;
}

// The moment between a game taking the lock and writing its id: the file still holds the
// id an ended game left, and the refusal names the holder all the same.
TEST_F(DataFolderTest, ARefusalNamesTheHolderOfTheLockNotTheIdInTheFile) {
    const fs::path lockFile = dir / DataFolder::lockFileName(kGame);
    std::ofstream(lockFile) << "999999999\n";
    // The test plays the other game: it holds the lock through a descriptor of its own and leaves
    // the old id in the file. An flock lock belongs to the open file, so a second open in the same
    // process conflicts with it.
    const int holder = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // LOCK_NB makes this fail at once instead of waiting if the lock is taken.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    std::string problem;
    EXPECT_EQ(DataFolder::claim(dir, kGame, problem), nullptr);
    EXPECT_NE(
        problem.find("is in use by another game (process " + std::to_string(::getpid()) + ")"),
        std::string::npos)
        << problem;
    EXPECT_EQ(readBytes(lockFile), "999999999\n");
    ::close(holder);
}

// Whatever an ended game left in the lock file, longer or shorter than this process id,
// the file then holds this id alone.
TEST_F(DataFolderTest, AStaleLockFileOfAnEndedGameIsTakenOver) {
    // The long id shows that the file is cut to size: writing a shorter id over 18 digits without
    // truncating would leave the last ones behind it.
    for (const char* stale : {"999999999999999999\n", "7\n", "", "12345 and some words\n"}) {
        std::ofstream(dir / DataFolder::lockFileName(kGame)) << stale;
        std::string problem;
        // The claim is a temporary and ends with this statement, so the next round can claim
        // again. The id read below therefore stays in the file after the claim is over.
        ASSERT_NE(DataFolder::claim(dir, kGame, problem), nullptr) << problem;
        EXPECT_EQ(readBytes(dir / DataFolder::lockFileName(kGame)),
                  std::to_string(::getpid()) + "\n")
            << "over " << stale;
    }
}

TEST_F(DataFolderTest, ALockFileThatIsNotARegularFileIsRefusedNamingWhatToRemove) {
    // The link case points here. A claim that followed the link would write its process id over
    // this content, or might change the mode, so both are checked after each case.
    const fs::path victim = dir / "victim";
    std::ofstream(victim) << "keep";
    fs::permissions(victim, fs::perms(0644));
    const fs::path data = dir / "data";
    const struct {
        const char* kind;
        std::function<void(const fs::path&)> make;
        const char* problem;
    } cases[] = {
        {"link", [&](const fs::path& p) { fs::create_symlink(victim, p); }, "is a symbolic link"},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "is not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts from a new private folder, so the lock file is the only thing that can
        // cause the refusal.
        fs::remove_all(data);
        fs::create_directory(data);
        fs::permissions(data, fs::perms(0700));
        const fs::path lockFile = data / DataFolder::lockFileName(kGame);
        c.make(lockFile);
        // Confirms that the entry was made, since the result of mkfifo is not looked at. The
        // status is that of the link itself and not of its target.
        ASSERT_TRUE(fs::exists(fs::symlink_status(lockFile)));
        std::string problem;
        EXPECT_EQ(DataFolder::claim(data, kGame, problem), nullptr);
        EXPECT_NE(problem.find("The lock file " + lockFile.string() + " " + c.problem),
                  std::string::npos)
            << problem;
        // The message must give the full path to remove, because the claim does not remove the
        // entry itself.
        EXPECT_NE(problem.find("Remove " + lockFile.string() + " and start it again"),
                  std::string::npos)
            << problem;
        EXPECT_EQ(readBytes(victim), "keep");
        EXPECT_EQ(modeOf(victim), 0644u);
    }
}

// The holder comes from the kernel's table of locks, not from what the file says.
TEST(FileLockHolderTest, FindsTheWriterOfAWholeFileLockOnThatFileOnly) {
    // Laid out like /proc/locks on Linux: the lock's kind, the process id, then device major and
    // minor in hexadecimal and the inode in decimal. A line with an arrow is a process waiting for
    // the lock, so 4321 must not be taken for the holder.
    const std::string table = "1: POSIX  ADVISORY  WRITE 900 fe:00:77 0 EOF\n"
                              "2: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF\n"
                              "2: -> FLOCK  ADVISORY  WRITE 4321 fe:00:5678 0 EOF\n"
                              "3: FLOCK  ADVISORY  WRITE 555 08:11:77 0 EOF\n"
                              "4: FLOCK  ADVISORY  WRITE 0 08:11:99 0 EOF\n";
    // Inode 77 occurs on two devices, and only 08:11 has an FLOCK entry for it, so device, inode
    // and kind must all match. The minor number 11 is 0x11, or 17, which a decimal reading would
    // miss.
    const struct {
        dev_t device;
        ino_t inode;
        pid_t holder; // 0: none
    } cases[] = {{makedev(0xfe, 0), 5678, 1234},
                 {makedev(0x08, 0x11), 77, 555},
                 {makedev(0xfe, 0), 77, 0},    // a record lock only
                 {makedev(0x08, 0x11), 99, 0}, // a holder outside this process's view
                 {makedev(0xfe, 1), 5678, 0}}; // another device
    for (const auto& c : cases) {
        // value_or(0) turns an absent holder into the 0 used in the table of cases.
        EXPECT_EQ(engine::FileLockHolder::find(table, c.device, c.inode).value_or(0), c.holder)
            << c.inode;
    }
    // An empty table gives no holder at all, checked on the optional itself.
    EXPECT_FALSE(engine::FileLockHolder::find("", makedev(1, 1), 1).has_value());
}

} // namespace
