// The settings file is only ever a regular file of the game's own: a link, FIFO, device or
// an oversized file found at its name is refused without hanging or following it, moved
// aside and reported like a damaged file; a save never opens anything that is already
// there, not even a link planted at the name it chose a moment before; and temporary
// files left by games that no longer run are removed, those of running games kept.
#include "engine/base/Log.h"
#include "engine/storage/FileSettingsStore.h"
#include "engine/storage/PosixFileSystemOps.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using engine::FileSettingsStore;
using engine::Log;
using engine::LogLevel;
namespace fs = std::filesystem;

using testing_support::readBytes;
using testing_support::statMode;

namespace {

// The data folder and the victim are siblings under one root, so the victim lies outside the
// folder the store works in. Any change to its bytes or mode can then only have come through a
// link.
class SettingsFileSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cr-safety-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        data = dir / "data";
        fs::create_directory(data);
        // Set after creation, because the umask may have narrowed the mode the folder was made
        // with. The victim's 0644 below is set outright for the same reason, since
        // expectVictimUntouched() compares it exactly.
        fs::permissions(data, fs::perms::owner_all);
        victim = dir / "victim";
        std::ofstream(victim) << R"({"red": 7})";
        fs::permissions(victim, fs::perms(0644));
        Log::setEchoToStderr(false);
        Log::clearCapture();
    }
    // remove_all deletes links themselves and does not follow them, so a test may leave links to
    // /dev/zero or to the victim behind.
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return data / FileSettingsStore::kFileName; }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(data)) {
            // Matched by name alone, without opening or following the entry: what was moved aside
            // may be a FIFO or a link with no target.
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                aside.push_back(entry.path());
            }
        }
        return aside;
    }
    void expectVictimUntouched() const {
        EXPECT_EQ(readBytes(victim), R"({"red": 7})");
        // The mask drops the file type and keeps the permission bits. A chmod through a link would
        // leave the bytes equal but show here.
        EXPECT_EQ(statMode(victim) & 07777, 0644u);
    }

    fs::path dir;
    fs::path data;
    fs::path victim;
};

// One kind of thing to put at the settings file's name. make returns false where the system does
// not let it be made, which skips the case instead of failing it; reported is the part of the
// warning that tells the kinds apart.
struct NotAFile {
    const char* name;
    std::function<bool(const fs::path& at, const fs::path& victim)> make;
    const char* reported;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NotAFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const NotAFile& c, std::ostream* out) {
    *out << c.name;
}

class NotAFileTest : public SettingsFileSafetyTest,
                     public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsRefusedMovedAsideAndNeverWrittenThrough) {
    if (!GetParam().make(file(), victim)) {
        GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    }
    // Taken before the store is built, because the constructor already moves the thing away. The
    // same type bits on the moved entry show that it was renamed and not copied or replaced.
    const mode_t type = statMode(file()) & S_IFMT;
    FileSettingsStore store(data);
    // The victim holds red = 7, so a key found here would mean that the link was followed. For the
    // FIFO and the endless devices the constructor returning at all is part of the check.
    EXPECT_FALSE(store.hasKey("red")) << "read through";
    EXPECT_TRUE(Log::contains(GetParam().reported, LogLevel::Warning));
    EXPECT_TRUE(Log::contains("moved aside", LogLevel::Warning));
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(statMode(aside[0]) & S_IFMT, type) << "moved aside as it was";

    store.setInt("red", 2);
    ASSERT_TRUE(store.flush());
    // symlink_status looks at the entry itself; status would follow a link and accept one that
    // leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_EQ(FileSettingsStore(data).getInt("red"), 2);
    expectVictimUntouched();
}

// The padding alone is as long as the limit, and the 9 bytes before it and 2 after it put the file
// 11 bytes over. It is valid JSON, so only its size can get it refused.
bool oversized(const fs::path& at) {
    std::ofstream out(at, std::ios::binary);
    out << "{\"pad\": \"" << std::string(FileSettingsStore::kMaxFileBytes, 'a') << "\"}";
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Things, NotAFileTest,
    ::testing::Values(NotAFile{"LinkToAFile",
                               [](const fs::path& at, const fs::path& target) {
                                   fs::create_symlink(target, at);
                                   return true;
                               },
                               "is a symbolic link"},
                      NotAFile{"LinkToAnEndlessDevice",
                               [](const fs::path& at, const fs::path&) {
                                   fs::create_symlink("/dev/zero", at);
                                   return true;
                               },
                               "is a symbolic link"},
                      NotAFile{"DanglingLink",
                               [](const fs::path& at, const fs::path& target) {
                                   // The target does not exist, so a check that follows links
                                   // would report no file at all and take this for a first start.
                                   fs::create_symlink(target.parent_path() / "nowhere", at);
                                   return true;
                               },
                               "is a symbolic link"},
                      NotAFile{"Fifo",
                               [](const fs::path& at, const fs::path&) {
                                   // Opening a FIFO for reading normally blocks until a writer
                                   // opens it, and here none ever does.
                                   return ::mkfifo(at.c_str(), 0600) == 0;
                               },
                               "is not a regular file"},
                      NotAFile{"EndlessDeviceNode",
                               [](const fs::path& at, const fs::path&) {
                                   // Making a device node needs privileges that an ordinary user
                                   // lacks; mknod then fails and the case is skipped.
                                   return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
                               },
                               "is not a regular file"},
                      NotAFile{"Oversized",
                               [](const fs::path& at, const fs::path&) { return oversized(at); },
                               "is larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileSafetyTest, AFileJustWithinTheLimitIsRead) {
    std::ofstream out(file(), std::ios::binary);
    const std::string head = R"({"red": 3, "pad": ")";
    const std::string tail = "\"}";
    // The head takes 19 bytes and the tail 2, so the padding is the limit less 21 and the file is
    // exactly as long as the limit, which still counts as within it.
    out << head << std::string(FileSettingsStore::kMaxFileBytes - head.size() - tail.size(), 'a')
        << tail;
    // The stream is still in scope when the store reads, so without this the last buffered bytes
    // might not be in the file yet.
    out.close();
    EXPECT_EQ(FileSettingsStore(data).getInt("red"), 3);
    EXPECT_TRUE(asideFiles().empty());
}

// Plants a link to the victim at the first temporary file name, just before the save
// opens it: what another process could do in the moment between choosing and opening.
class PlantingFileSystemOps : public engine::PosixFileSystemOps {
public:
    explicit PlantingFileSystemOps(fs::path victim) : m_victim(std::move(victim)) {}
    int open(const fs::path& path, int flags, mode_t mode, int& fd) override {
        // Only the first temporary name is taken. A second attempt under another name finds its
        // way free, so the save can still succeed.
        if (!m_planted && path.filename().string().ends_with(".tmp")) {
            fs::create_symlink(m_victim, path);
            m_planted = true;
        }
        return PosixFileSystemOps::open(path, flags, mode, fd);
    }

private:
    fs::path m_victim;
    bool m_planted = false;
};

TEST_F(SettingsFileSafetyTest, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    FileSettingsStore store(data, std::make_shared<PlantingFileSystemOps>(victim));
    store.setInt("red", 2);
    // O_EXCL makes the first open fail on the planted link, so this one flush has to go on to
    // another name by itself and report no error.
    ASSERT_TRUE(store.flush());
    expectVictimUntouched();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_EQ(FileSettingsStore(data).getInt("red"), 2);
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(SettingsFileSafetyTest, EverySaveUsesATemporaryFileOfItsOwn) {
    std::vector<std::string> opened;
    struct Recording : engine::PosixFileSystemOps {
        // A local class cannot use the local variables of the function around it, so the list is
        // reached through a pointer, which must be set before the first open.
        std::vector<std::string>* names;
        int open(const fs::path& path, int flags, mode_t mode, int& fd) override {
            names->push_back(path.filename().string());
            // O_CREAT with O_EXCL fails if the name exists in any form, a link included. O_TRUNC
            // must be absent, as it only has a use on a file that is already there.
            EXPECT_EQ(flags & (O_CREAT | O_EXCL | O_NOFOLLOW), O_CREAT | O_EXCL | O_NOFOLLOW);
            EXPECT_EQ(flags & O_TRUNC, 0);
            return PosixFileSystemOps::open(path, flags, mode, fd);
        }
    };
    auto ops = std::make_shared<Recording>();
    ops->names = &opened;
    FileSettingsStore store(data, ops);
    for (int i = 0; i < 3; ++i) {
        store.setInt("red", i);
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(opened.size(), 3u);
    for (const std::string& name : opened) {
        const auto writer = FileSettingsStore::tempWriter(name);
        ASSERT_TRUE(writer.has_value()) << name;
        EXPECT_EQ(*writer, ::getpid());
    }
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_NE(opened[1], opened[2]);
}

pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    // The child has to be reaped: until then it stays a zombie whose process number still counts
    // as in use, and its files would look like those of a running game.
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(SettingsFileSafetyTest, TemporaryFilesOfEndedGamesAreRemovedAndOthersKept) {
    const std::string ended = std::to_string(endedProcess());
    // The parent of the test process stands for another running game.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> removed{"settings.json." + ended + ".3.tmp",
                                           "settings.json." + ended + ".4.tmp"};
    const std::vector<std::string> kept{"settings.json." + running + ".1.tmp",
                                        "settings.json.tmp.notes", "settings.json.x.1.tmp",
                                        "settings.json.12.tmp", "notes.txt"};
    for (const std::string& name : kept) {
        std::ofstream(data / name) << "kept";
    }
    std::ofstream(data / removed[0]) << R"({"red": 1)";
    fs::create_symlink(victim, data / removed[1]); // a link is removed, not its target

    FileSettingsStore store(data);
    for (const std::string& name : removed) {
        // Asks about the entry itself: exists() on the plain path would follow a link and call it
        // gone if only its target were missing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(data / name))) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_EQ(readBytes(data / name), "kept") << name;
    }
    expectVictimUntouched();
}

TEST(SettingsTempNameTest, OnlyNamesOfTheSettingsFileWithAProcessAndANumberAreTemporary) {
    const struct {
        const char* name;
        // Zero can stand for none because no game runs as process 0. The process part must fit a
        // pid_t, so 99999999999 is refused there, while the same digits are accepted as the
        // running number after process 7.
        pid_t writer; // 0: not a temporary file
    } cases[] = {{"settings.json.123.1.tmp", 123}, {"settings.json.7.99999999999.tmp", 7},
                 {"settings.json.tmp", 0},         {"settings.json.123.tmp", 0},
                 {"settings.json.0.1.tmp", 0},     {"settings.json.99999999999.1.tmp", 0},
                 {"settings.json.-5.1.tmp", 0},    {"settings.json..1.tmp", 0},
                 {"settings.json.12a.1.tmp", 0},   {"settings.json.123.1.tmp.x", 0},
                 {"settings.jsonX123.1.tmp", 0},   {"other.json.123.1.tmp", 0}};
    for (const auto& c : cases) {
        const auto writer = FileSettingsStore::tempWriter(c.name);
        EXPECT_EQ(writer.value_or(0), c.writer) << c.name;
    }
}

} // namespace
