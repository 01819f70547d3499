// Files written whole and renamed into place: the new text or the old file, never a part,
// never through a link at the name, and no temporary file left behind by a failed step.
#include "engine/storage/ReplacedFile.h"
#include "tests/support/FaultInjectingFileSystemOps.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::ReplacedFile;
using testing_support::FaultInjectingFileSystemOps;
using testing_support::readBytes;

// Gives each test an empty folder of its own, named after the test, so that names() can show any
// file a write leaves beside the report.
class ReplacedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(testing::TempDir()) / "crystalroad-replaced-file" / test->name();
        // Clears what an interrupted earlier run may have left, which would otherwise appear in
        // names().
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "report.csv";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            found.push_back(entry.path().filename().string());
        }
        return found;
    }

    fs::path dir;
    fs::path file;
    FaultInjectingFileSystemOps ops;
};

TEST_F(ReplacedFileTest, TheNewTextReplacesTheOldWithTheModeGivenAndNothingLeftBeside) {
    // The old text is longer than the new, so writing over it in place without cutting it would
    // leave a visible tail.
    std::ofstream(file) << "old and longer";
    // The result holds a failure, so false means success.
    EXPECT_FALSE(ReplacedFile::write(ops, file, "new", 0600));
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(testing_support::modeOf(file), 0600u);
    EXPECT_EQ(names(), std::vector<std::string>{"report.csv"});
}

TEST_F(ReplacedFileTest, ALinkAtTheNameIsReplacedItselfAndWhatItPointsToIsKept) {
    const fs::path target = dir / "target";
    std::ofstream(target) << "kept";
    fs::create_symlink(target, file);
    EXPECT_FALSE(ReplacedFile::write(ops, file, "new", 0600));
    EXPECT_EQ(readBytes(target), "kept");
    // symlink_status looks at the name itself; status would follow a link and report a regular
    // file even if the link were still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(readBytes(file), "new");
}

TEST_F(ReplacedFileTest, AFailedStepKeepsTheOldFileRemovesItsTemporaryAndSaysWhich) {
    const struct {
        const char* operation;
        const char* action; // how the failure begins
        const char* left;   // the file's text afterwards
    } cases[] = {
        {"open", "create ", "old"},
        {"write", "write ", "old"},
        {"fsync", "sync ", "old"},
        {"close", "close ", "old"},
        {"rename", "rename ", "old"},
        {"syncDirectory", "sync folder ", "new"}, // renamed already: only not yet durable
    };
    for (const auto& c : cases) {
        // Opening the stream truncates the file, so each case starts from the same old text.
        std::ofstream(file) << "old";
        // Makes the next call of the named operation fail with EIO.
        ops.failNext(c.operation, EIO);
        const auto failure = ReplacedFile::write(ops, file, "new", 0600);
        // Stops the test here, because the lines below read the failure.
        ASSERT_TRUE(failure) << c.operation;
        EXPECT_EQ(failure->error, EIO);
        // rfind from position 0 returns 0 only if the text begins with the action.
        EXPECT_EQ(failure->action.rfind(c.action, 0), 0u) << failure->action;
        EXPECT_EQ(readBytes(file), c.left) << c.operation;
        EXPECT_EQ(names(), std::vector<std::string>{"report.csv"}) << c.operation;
    }
}

// A temporary name is the file's name, a process number, a second number and .tmp; tempWriter
// returns the process number. The refused names lack a number or the ending, have letters or 0 for
// the process, or belong to another file.
TEST(ReplacedFileTempNameTest, OnlyTheFilesNameWithAProcessAndANumberIsATemporaryName) {
    EXPECT_EQ(ReplacedFile::tempWriter("r.csv", "r.csv.412.3.tmp"), 412);
    for (const char* name : {"r.csv", "r.csv.412.tmp", "r.csv.x.3.tmp", "r.csv.0.3.tmp",
                             "r.json.412.3.tmp", "r.csv.412.3"}) {
        EXPECT_FALSE(ReplacedFile::tempWriter("r.csv", name)) << name;
    }
}

} // namespace
