// Saving through the frame loop survives a failure at any single file operation: for
// every n, the nth operation of the frame's save fails, until a save completes without
// reaching n. Each time the old file stays intact, the failure is logged once as an
// error and never as saved, and the next frame's save retries and succeeds.
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/storage/FileSettingsStore.h"
#include "engine/world/World.h"
#include "tests/support/FaultInjectingFileSystemOps.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using engine::FileSettingsStore;
using engine::Log;
using engine::LogLevel;
using testing_support::FaultInjectingFileSystemOps;
namespace fs = std::filesystem;

using testing_support::readBytes;

namespace {

// The bound of the sweep: a save that still fails this deep has lost its end.
constexpr size_t kMaxOperations = 64;
constexpr int kNewValue = 2;

// Changes the progress once, in the frame it is told.
struct ProgressWriter : engine::Component {
    long frame = 0;
    void update() override {
        if (world().frame() == frame) {
            world().store().setInt("red", kNewValue);
            world().store().setString("ld", "3,9,0,0");
        }
    }
};

// How the folder looks before the game starts.
struct StartState {
    const char* name;
    bool oldFile;      // a saved file from an earlier run
    bool unusableFile; // a damaged file that could not be moved aside at start-up
};

struct SweepCase {
    StartState start;
    int error;
};

void PrintTo(const SweepCase& sweep, std::ostream* out) {
    *out << sweep.start.name << ", errno " << sweep.error;
}

class SaveFaultSweepTest : public ::testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cr-sweep-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / "settings.json"; }

    // Lays out the folder of the start state; the bytes of the settings file, if any.
    std::string prepareFolder(const StartState& start) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (start.oldFile) {
            FileSettingsStore seed(dir);
            seed.setInt("red", 1);
            EXPECT_TRUE(seed.flush());
        }
        if (start.unusableFile) {
            std::ofstream(file(), std::ios::binary) << "{\"red\": 1, \"ld\": \"9,";
        }
        return fs::exists(file()) ? readBytes(file()) : std::string();
    }

    size_t temporaryFiles() const {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            count += FileSettingsStore::tempWriter(entry.path().filename().string()) ? 1 : 0;
        }
        return count;
    }

    std::vector<fs::path> filesMovedAside() const {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                aside.push_back(entry.path());
            }
        }
        return aside;
    }

    // The bytes from before the run are still somewhere: in the settings file or, for a
    // damaged file, moved aside untouched.
    void expectOldBytesKept(const std::string& oldBytes) const {
        const std::vector<fs::path> aside = filesMovedAside();
        ASSERT_LE(aside.size(), 1u);
        const std::string kept = aside.empty() ? readBytes(file()) : readBytes(aside[0]);
        EXPECT_EQ(kept, oldBytes) << "the old file was touched";
    }

    fs::path dir;
};

TEST_P(SaveFaultSweepTest, EveryFailingOperationKeepsTheOldFileAndTheNextFrameSaves) {
    const SweepCase sweep = GetParam();
    size_t faults = 0;
    bool completed = false;
    for (size_t n = 1; n <= kMaxOperations && !completed; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        const std::string oldBytes = prepareFolder(sweep.start);
        auto ops = std::make_shared<FaultInjectingFileSystemOps>();
        if (sweep.start.unusableFile) {
            ops->failNext("renameNoReplace", EACCES);
        }
        testing_support::TestWorld t(
            testing_support::gameWorldOptions(std::make_unique<FileSettingsStore>(dir, ops)));
        t->createObject("writer").addComponent<ProgressWriter>().frame = 2;
        t.step();
        Log::clearCapture();
        ops->clearOperations();
        ops->failOperation(n, sweep.error);

        t.step(); // the frame that changes the progress and saves it
        if (!t->store().dirty()) {
            completed = true; // this save needed fewer than n operations
            EXPECT_LT(ops->operations().size(), n);
            EXPECT_EQ(Log::count(LogLevel::Error), 0u);
            EXPECT_EQ(FileSettingsStore(dir).getInt("red"), kNewValue);
            continue;
        }
        ++faults;
        const std::string failed = ops->operations().at(n - 1);
        SCOPED_TRACE("failed: " + failed);
        if (failed != "syncDirectory") { // after the rename the new file is in place already
            expectOldBytesKept(oldBytes);
        }
        EXPECT_EQ(temporaryFiles(), 0u);
        EXPECT_EQ(Log::count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::contains("Progress was not saved", LogLevel::Error));
        EXPECT_FALSE(Log::contains("saved to"));

        t.step(); // the retry
        EXPECT_FALSE(t->store().dirty());
        EXPECT_EQ(Log::count(LogLevel::Error), 1u) << "one error per run of failures";
        EXPECT_TRUE(Log::contains("saved to", LogLevel::Info));
        const FileSettingsStore reloaded(dir);
        EXPECT_EQ(reloaded.getInt("red"), kNewValue);
        EXPECT_EQ(reloaded.getString("ld"), "3,9,0,0");
        const std::vector<fs::path> aside = filesMovedAside();
        ASSERT_EQ(aside.size(), sweep.start.unusableFile ? 1u : 0u);
        if (!aside.empty()) {
            EXPECT_EQ(readBytes(aside[0]), oldBytes);
        }
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_TRUE(completed) << "no save completed within " << kMaxOperations << " operations";
    EXPECT_GE(faults, 5u) << "open, write, fsync, rename and the folder sync can all fail";
    RecordProperty("faults_injected", static_cast<int>(faults));
    std::printf("%s, errno %d: %zu faults injected\n", sweep.start.name, sweep.error, faults);
}

const StartState kStarts[] = {
    {"FirstStart", false, false},
    {"OldFile", true, false},
    {"UnusableFile", false, true},
};

std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> cases;
    for (const StartState& start : kStarts) {
        for (const int error : {EIO, ENOSPC, EACCES}) {
            cases.push_back({start, error});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Starts, SaveFaultSweepTest, ::testing::ValuesIn(sweepCases()),
                         [](const auto& info) {
                             return std::string(info.param.start.name) + "_errno" +
                                    std::to_string(info.param.error);
                         });

} // namespace
