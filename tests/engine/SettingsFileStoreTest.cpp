/*
 * Exercises the settings store on real files in a temporary folder: round trips, unusable files,
 * folder modes, failures at each step of a save, and saves made by the world's frame loop. A store
 * loads its file when it is built and writes on flush(), so the tests look at the disk by building
 * another store or by reading the bytes. Stores from the fixture's open() share one
 * fault-injecting layer, where a failure must be armed before the call it should hit. Stores built
 * directly from a folder go around that layer. The log is shared by the whole process and is
 * cleared before messages are counted.
 */
#include "engine/base/HomeFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/FileSettingsStore.h"
#include "engine/world/World.h"
#include "tests/support/FaultInjectingFileSystemOps.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::FileSettingsStore;
using engine::Log;
using engine::LogLevel;
using testing_support::FaultInjectingFileSystemOps;
namespace fs = std::filesystem;

using testing_support::readBytes;

namespace {

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement and a store built next sees all the bytes.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::perms permissionsOf(const fs::path& path) {
    // The mask keeps the nine read, write and execute bits, so set-id and sticky bits play no part
    // in the comparisons.
    return fs::status(path).permissions() & fs::perms::all;
}

// Each test gets a fresh folder under /tmp and a quiet, empty log.
class SettingsFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cr-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Log::setEchoToStderr(false);
        Log::clearCapture();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / "settings.json"; }
    // Each store gets the same ops object, so a failure armed before this call can hit the loading
    // in the constructor, and the recorded operations run on from one store to the next.
    std::unique_ptr<FileSettingsStore> open() {
        return std::make_unique<FileSettingsStore>(dir, ops);
    }
    size_t temporaryFiles() const {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // Temporary files are recognised by the store's own rule for names, so this count
            // follows if the naming changes.
            count += FileSettingsStore::tempWriter(entry.path().filename().string()) ? 1 : 0;
        }
        return count;
    }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // rfind with position 0 can only match at the start, which makes this a test for the
            // prefix.
            if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Saves red = 1 and returns the bytes of the file that holds it.
    std::string seedOldFile() {
        // Built without ops, so that seeding neither uses up an armed failure nor shows among the
        // recorded operations.
        FileSettingsStore seed(dir);
        seed.setInt("red", 1);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(seed.flush());
        Log::clearCapture();
        return readBytes(file());
    }

    fs::path dir;
    // GoogleTest builds a new fixture object for each test, so failures armed in one test do not
    // carry over to the next.
    std::shared_ptr<FaultInjectingFileSystemOps> ops =
        std::make_shared<FaultInjectingFileSystemOps>();
};

// ---------------------------------------------------------------- round trip and loading

TEST_F(SettingsFileStoreTest, ValuesSurviveANewStoreOnTheSameFile) {
    const std::vector<std::pair<std::string, int>> ints{
        {"red", 0}, {"ch14", 5}, {"neg", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
    const std::vector<std::pair<std::string, std::string>> texts{
        {"clv3", "10,10,10,10,10"},
        {"ld", "9,0,0,,0,"},
        {"quoted", "say \"hi\" \\ back"},
        {"unicode", "naïve ✓ 日本 🚗"},
        {"lines", "one\ntwo\tthree"},
        {"empty", ""},
        {"key with spaces, \"quotes\" and ü", "x"}};
    {
        auto store = open();
        for (const auto& [key, value] : ints) {
            store->setInt(key, value);
        }
        for (const auto& [key, value] : texts) {
            store->setString(key, value);
        }
        ASSERT_TRUE(store->flush());
    }
    auto reloaded = open();
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(reloaded->getInt(key), value) << key;
    }
    for (const auto& [key, value] : texts) {
        // getString alone would not do: the empty text and a missing key both read as "".
        EXPECT_TRUE(reloaded->hasKey(key)) << key;
        EXPECT_EQ(reloaded->getString(key), value) << key;
    }
    EXPECT_FALSE(reloaded->hasKey("blue"));
    EXPECT_EQ(reloaded->getInt("blue"), 0);
    EXPECT_EQ(reloaded->getString("blue"), "");
    // Loading fills in values without counting as a change; otherwise each start would write the
    // file again.
    EXPECT_FALSE(reloaded->dirty());
    EXPECT_EQ(Log::count(LogLevel::Warning) + Log::count(LogLevel::Error), 0u);
}

TEST_F(SettingsFileStoreTest, MissingFileIsAFirstStartWithoutWarnings) {
    auto store = open();
    EXPECT_FALSE(store->hasKey("red"));
    // With nothing to save, flush() reports success and creates no file.
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
    EXPECT_EQ(Log::captured().size(), 0u);
}

TEST_F(SettingsFileStoreTest, DeleteAllIsSavedAsAnEmptyFile) {
    seedOldFile();
    auto store = open();
    store->deleteAll();
    ASSERT_TRUE(store->flush());
    // The file stays and holds an empty object. Parsing it keeps the check independent of the
    // white space written.
    EXPECT_EQ(nlohmann::json::parse(readBytes(file())), nlohmann::json::object());
}

TEST_F(SettingsFileStoreTest, TextWhereAnIntegerBelongsLoadsAsText) {
    writeBytes(file(), R"({"ch0": "1", "hi": 2147483647, "lo": -2147483648})");
    auto store = open();
    EXPECT_EQ(store->getString("ch0"), "1");
    // The text "1" is not converted: asking for an integer under a key that holds text gives 0, as
    // for a missing key, and the file still counts as usable.
    EXPECT_EQ(store->getInt("ch0"), 0);
    EXPECT_EQ(store->getInt("hi"), INT_MAX);
    EXPECT_EQ(store->getInt("lo"), INT_MIN);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SettingsFileStoreTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    {
        auto store = open();
        store->setString("name", "car\xff");
        store->setInt("red", 4);
        ASSERT_TRUE(store->flush());
    }
    auto reloaded = open();
    // The byte 0xFF cannot occur in UTF-8 and comes back as U+FFFD, the three bytes EF BF BD. The
    // original byte is lost, but the save goes through and the other keys with it.
    EXPECT_EQ(reloaded->getString("name"), "car\xEF\xBF\xBD");
    EXPECT_EQ(reloaded->getInt("red"), 4);
}

struct UnusableFile {
    const char* name;
    std::string bytes;
};

class SettingsUnusableFileTest : public SettingsFileStoreTest,
                                 public ::testing::WithParamInterface<UnusableFile> {};

// Follows one unusable file through a start and a save. The copy moved aside is read twice, the
// second time after the flush, to show that the new file did not touch it.
TEST_P(SettingsUnusableFileTest, IsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    const std::string bytes = GetParam().bytes;
    writeBytes(file(), bytes);
    auto store = open();

    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(store->hasKey("red"));
    EXPECT_EQ(Log::count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::contains("moved aside to " + aside[0].string(), LogLevel::Warning));

    store->setInt("blue", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(nlohmann::json::parse(readBytes(file())), (nlohmann::json{{"blue", 1}}));
    EXPECT_EQ(readBytes(aside[0]), bytes);
}

// The first five are no JSON object at all; the others are objects with one bad value, which is
// enough to refuse the whole file. 2147483648 and -2147483649 lie one beyond the range of a 32-bit
// int. A file of zero bytes counts as damaged, unlike a missing one, and text that is not UTF-8 is
// refused on loading although saving replaces it.
INSTANTIATE_TEST_SUITE_P(Contents, SettingsUnusableFileTest,
                         ::testing::Values(UnusableFile{"NotJson", "red=3, blue=4"},
                                           UnusableFile{"ZeroBytes", ""},
                                           UnusableFile{"Truncated", R"({"red": 3, "ld": "9,0)"},
                                           UnusableFile{"Array", "[1, 2]"},
                                           UnusableFile{"BareText", R"("red")"},
                                           UnusableFile{"Float", R"({"red": 1.5})"},
                                           UnusableFile{"Bool", R"({"red": true})"},
                                           UnusableFile{"Null", R"({"red": null})"},
                                           UnusableFile{"Nested", R"({"red": {"a": 1}})"},
                                           UnusableFile{"AboveInt32", R"({"red": 2147483648})"},
                                           UnusableFile{"BelowInt32", R"({"red": -2147483649})"},
                                           UnusableFile{"NotUtf8", "{\"red\": \"\xff\"}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileStoreTest, FileThatCannotBeReadIsMovedAside) {
    fs::create_directory(file()); // reading a folder fails
    writeBytes(file() / "inside", "kept");
    auto store = open();
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The folder was renamed as a whole, so what it contained has moved with it.
    EXPECT_EQ(readBytes(aside[0] / "inside"), "kept");
    EXPECT_TRUE(Log::contains("cannot be read", LogLevel::Warning));
    store->setInt("red", 2);
    EXPECT_TRUE(store->flush());
}

TEST_F(SettingsFileStoreTest, FilesMovedAsideAreNeverOverwritten) {
    writeBytes(file(), "first");
    // The returned store is dropped at once; building it is what moves the file aside. The two
    // starts follow each other closely, so the names must differ even when made within the same
    // moment.
    open();
    writeBytes(file(), "second");
    open();
    std::vector<std::string> contents;
    for (const auto& path : asideFiles()) {
        contents.push_back(readBytes(path));
    }
    // A directory is listed in no particular order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsFileStoreTest, FileThatCannotBeMovedAsideIsKeptUntilItCanBe) {
    writeBytes(file(), "garbage");
    // Armed before open(), because the first attempt to move the file aside is made while the
    // store is being built.
    ops->failNext("renameNoReplace", EACCES);
    auto store = open();
    EXPECT_TRUE(Log::contains("cannot be moved aside (Permission denied)", LogLevel::Error));
    EXPECT_FALSE(store->hasKey("red"));

    store->setInt("red", 3);
    // flush() tries the move again before it saves, so this second failure stops the save, and the
    // values stay in memory.
    ops->failNext("renameNoReplace", EACCES);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(readBytes(file()), "garbage") << "never saved over a file not moved aside";
    EXPECT_TRUE(Log::contains("not saved", LogLevel::Error));

    // No failure is armed now: the same flush moves the garbage aside and then writes red = 3
    // under the freed name.
    EXPECT_TRUE(store->flush());
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), "garbage");
    EXPECT_EQ(open()->getInt("red"), 3);
}

TEST_F(SettingsFileStoreTest, UnusableFileThatVanishedDoesNotHoldUpSaving) {
    writeBytes(file(), "garbage");
    ops->failNext("renameNoReplace", EACCES);
    auto store = open();
    // The store still remembers a file that it has to move aside. When the next attempt finds
    // nothing there, that has to count as done, or saving would stay blocked for good.
    fs::remove(file());
    store->setInt("red", 3);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(open()->getInt("red"), 3);
}

// ---------------------------------------------------------------- folder and permissions

TEST_F(SettingsFileStoreTest, FoldersAreCreatedPrivateAndTheFileIsPrivate) {
    const fs::path data = dir / "home" / "share" / "crystalroad";
    FileSettingsStore store(data);
    store.setInt("red", 1);
    ASSERT_TRUE(store.flush());
    // The folders made on the way are checked too, not only the last one: each must be open to its
    // owner alone.
    for (const fs::path& folder : {dir / "home", dir / "home" / "share", data}) {
        EXPECT_EQ(permissionsOf(folder), fs::perms::owner_all) << folder;
    }
    EXPECT_EQ(permissionsOf(store.filePath()), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsFileStoreTest, ExistingFolderKeepsItsMode) {
    const fs::path data = dir / "crystalroad";
    fs::create_directory(data);
    // Mode 0744 differs from the 0700 given to folders the store creates, so tightening an
    // existing folder would show.
    const fs::perms shared = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(data, shared);
    FileSettingsStore store(data);
    store.setInt("red", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(permissionsOf(data), shared);
}

TEST_F(SettingsFileStoreTest, FolderThatCannotBeCreatedIsReportedAndSavingFails) {
    // A regular file in the middle of the path makes creation fail with ENOTDIR. Unlike missing
    // permissions, this also stops a test run as root.
    writeBytes(dir / "blocker", "a file where a folder belongs");
    FileSettingsStore store(dir / "blocker" / "crystalroad");
    EXPECT_TRUE(Log::contains("cannot be created (Not a directory)", LogLevel::Error));
    store.setInt("red", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(Log::contains("Progress was not saved", LogLevel::Error));
    EXPECT_EQ(store.getInt("red"), 1);
}

using testing_support::ScopedEnv;

TEST(SettingsDataDir, FollowsAnAbsoluteXdgDataHomeOtherwiseHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Only an absolute path is followed. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {{"/data/xdg", "/data/xdg/racer"},
                          {nullptr, "/home/player/.local/share/racer"},
                          {"", "/home/player/.local/share/racer"},
                          {"relative/dir", "/home/player/.local/share/racer"}};
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(FileSettingsStore::defaultDataDir("racer"), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

// A relative HOME would put the game's folders under the folder it was started in: it is
// ignored for the user's entry in the password database.
TEST(SettingsDataDir, ARelativeHomeIsIgnored) {
    // The expected folder comes from the password entry of the user running the test, so no home
    // path is fixed here. The entry belongs to the C library and is not freed.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const fs::path expected = fs::path(user->pw_dir) / ".local/share/racer";
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    for (const char* relative : {"relative/home", ".", "home"}) {
        ScopedEnv home("HOME", relative);
        EXPECT_EQ(engine::HomeFolder::path(), fs::path(user->pw_dir)) << relative;
        EXPECT_EQ(FileSettingsStore::defaultDataDir("racer"), expected) << relative;
    }
}

// ---------------------------------------------------------------- saving under failures

TEST_F(SettingsFileStoreTest, FlushWithoutChangesTouchesNoFile) {
    seedOldFile();
    auto store = open();
    // Drops what opening the store recorded, so that the list holds only what flush() does. The
    // check is made both for a store that has just loaded and for one that has just saved.
    ops->clearOperations();
    EXPECT_TRUE(store->flush());
    store->setInt("red", 2);
    ASSERT_TRUE(store->flush());
    ops->clearOperations();
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(ops->operations().empty());
}

TEST_F(SettingsFileStoreTest, SaveWritesSyncsAndRenamesThenSyncsTheFolder) {
    auto store = open();
    store->setInt("red", 1);
    ops->clearOperations();
    ASSERT_TRUE(store->flush());
    // The order is what makes a save survive a crash: the data is synced before the rename, so the
    // settings name never leads to a half-written file, and the folder is synced afterwards to
    // make the rename itself last.
    EXPECT_EQ(ops->operations(), (std::vector<std::string>{"open", "write", "fsync", "close",
                                                           "rename", "syncDirectory"}));
}

TEST_F(SettingsFileStoreTest, EachFailingSaveStepKeepsTheOldFileAndTheRetrySaves) {
    const std::string oldBytes = seedOldFile();
    // Must list the operations in the order a save makes them, because the loop picks the one to
    // fail by its position.
    const std::vector<std::string> steps{"open",  "write",  "fsync",
                                         "close", "rename", "syncDirectory"};
    for (size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(steps[step]);
        // The retry at the end of the previous pass left red = 2 in the file, so each pass has to
        // put the old bytes back.
        writeBytes(file(), oldBytes);
        Log::clearCapture();
        auto store = open();
        store->setInt("red", 2);
        // Operations are counted from one: step 0 fails operation 1, the open, and step 5 fails
        // operation 6, the syncDirectory.
        ops->failOperation(step + 1, EIO);

        EXPECT_FALSE(store->flush());
        EXPECT_TRUE(store->dirty());
        // By then the rename has happened, so a new store already reads 2. The save still counts
        // as failed and the values stay dirty, because the rename might not outlast a crash.
        if (steps[step] == "syncDirectory") {
            EXPECT_EQ(open()->getInt("red"), 2) << "renamed, but not known to be durable";
        } else {
            EXPECT_EQ(readBytes(file()), oldBytes);
        }
        EXPECT_EQ(temporaryFiles(), 0u);
        EXPECT_EQ(Log::count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::contains("Progress was not saved", LogLevel::Error));
        EXPECT_TRUE(Log::contains("Input/output error", LogLevel::Error));
        EXPECT_FALSE(Log::contains("saved to"));

        // No value is set in between: the values that failed to save are still dirty, which is
        // enough for flush() to try again.
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(store->dirty());
        EXPECT_TRUE(Log::contains("saved to", LogLevel::Info));
        EXPECT_EQ(open()->getInt("red"), 2);
    }
}

TEST_F(SettingsFileStoreTest, FailedCleanUpStillKeepsTheOldFileAndTheRetrySaves) {
    const std::string oldBytes = seedOldFile();
    auto store = open();
    store->setInt("red", 2);
    ops->failNext("write", ENOSPC);
    // The clean-up after the failed write fails as well, which leaves the temporary file behind.
    // The error must still name the cause, the full disk.
    ops->failNext("unlink", EACCES);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(readBytes(file()), oldBytes);
    EXPECT_TRUE(Log::contains("No space left on device", LogLevel::Error));
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(open()->getInt("red"), 2);
    // Counted only after open() above has started another store. The names carry this test's own
    // process number, so the removal cannot depend on the writer having ended.
    EXPECT_EQ(temporaryFiles(), 0u) << "the next start removes what is left";
}

TEST_F(SettingsFileStoreTest, InterruptedAndShortWritesStillSaveEverything) {
    auto store = open();
    store->setString("ld", "9,0,0,0,0,0,0,0,0,0");
    store->setInt("red", 12);
    // The file is 47 bytes long, so at 3 bytes a call it takes at least 16 writes, each going on
    // where the last one stopped. EINTR means try again and must not end the save.
    ops->limitWriteSize(3);
    ops->failNext("write", EINTR);
    ops->failNext("fsync", EINTR);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
    auto reloaded = open();
    EXPECT_EQ(reloaded->getString("ld"), "9,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(reloaded->getInt("red"), 12);
}

TEST_F(SettingsFileStoreTest, FolderThatCannotBeSyncedCountsAsSaved) {
    auto store = open();
    store->setInt("red", 1);
    // Some file systems cannot sync a folder and answer EINVAL. Repeating the save would not help,
    // so it counts as done, whereas EIO from the same call is a failure.
    ops->failNext("syncDirectory", EINVAL);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(SettingsFileStoreTest, OneErrorPerRunOfFailuresAndAnInfoWhenSavingWorksAgain) {
    auto store = open();
    store->setInt("red", 1);
    for (int i = 0; i < 3; ++i) {
        // Armed anew in each pass, because it covers a single call.
        ops->failNext("open", EACCES);
        EXPECT_FALSE(store->flush());
    }
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_TRUE(store->flush());
    // The success that ends a run of failures is what gets reported. It also starts the counting
    // afresh, so the failure below is logged as the second error although three went before it.
    EXPECT_EQ(Log::count(LogLevel::Info), 1u);

    store->setInt("red", 2);
    ops->failNext("rename", EXDEV);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(Log::count(LogLevel::Error), 2u);
}

// ---------------------------------------------------------------- in the frame loop

struct WriterOnFrame : engine::Component {
    long frame = 0;
    void update() override {
        if (world().frame() == frame) {
            world().store().setInt("red", 7);
        }
    }
};

TEST_F(SettingsFileStoreTest, WorldSavesAtTheEndOfAFrameThatChangedAValueOnly) {
    // The world receives a store made by open(), so the operations of its saves are recorded in
    // ops. The test never calls flush() itself.
    testing_support::TestWorld t(testing_support::gameWorldOptions(open()));
    t->createObject("writer").addComponent<WriterOnFrame>().frame = 3;
    ops->clearOperations();
    // Frames 1 and 2 change nothing and must not touch the disk. The next step is frame 3, where
    // the writer sets red and the world saves it before step() returns; the three frames after
    // that are quiet again.
    t.step(2);
    EXPECT_TRUE(ops->operations().empty());
    EXPECT_FALSE(fs::exists(file()));

    t.step();
    EXPECT_EQ(FileSettingsStore(dir).getInt("red"), 7);
    ops->clearOperations();
    t.step(3);
    EXPECT_TRUE(ops->operations().empty());
}

} // namespace
