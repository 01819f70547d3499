// The analytics file is only ever a regular file: a link or FIFO at its name is refused
// with a message (no hang, the link's target keeps its bytes and mode); an existing file
// keeps its mode; and events that cannot be written (a full disk) are reported once, and
// again only after events were written in between.
#include "engine/base/Log.h"
#include "platform/analytics/JsonLinesSink.h"
#include "tests/support/FaultInjectingFileSystemOps.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using engine::Log;
using engine::LogLevel;
using platform::analytics::JsonLinesSink;
using testing_support::FaultInjectingFileSystemOps;
namespace fs = std::filesystem;

using testing_support::modeOf;
using testing_support::readBytes;

namespace {

// Gives each test its own temporary folder with a victim file of known bytes and mode, so that a
// write or mode change that went through a link would show up there.
class AnalyticsFileSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/cr-events-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        victim = dir / "victim";
        std::ofstream(victim) << "keep\n";
        // The mode is set explicitly because the one a new file gets depends on the umask of the
        // process running the tests.
        fs::permissions(victim, fs::perms(0644));
        // The capture is shared by all users of Log; emptying it lets the tests count only
        // messages logged from here on.
        Log::clearCapture();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / JsonLinesSink::kFileName; }
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> parsed;
        std::ifstream in(file());
        for (std::string line; std::getline(in, line);) {
            // parse throws on a broken line, so reading the file also checks that each line is
            // complete JSON.
            parsed.push_back(nlohmann::json::parse(line));
        }
        return parsed;
    }

    testing_support::TestWorld t;
    fs::path dir;
    fs::path victim;
};

TEST_F(AnalyticsFileSafetyTest, ALinkAtTheFileIsRefusedAndItsTargetUntouched) {
    fs::create_symlink(victim, file());
    JsonLinesSink sink(dir);
    sink.write({"login", {}});
    EXPECT_TRUE(Log::contains("is a symbolic link", LogLevel::Error));
    EXPECT_EQ(readBytes(victim), "keep\n");
    EXPECT_EQ(modeOf(victim), 0644u);
}

TEST_F(AnalyticsFileSafetyTest, AFifoAtTheFileIsRefusedWithoutWaitingForAReader) {
    // Opening a FIFO for writing normally blocks until a reader opens it. There is no reader here,
    // so a plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    JsonLinesSink sink(dir);
    sink.write({"login", {}});
    EXPECT_TRUE(Log::contains("analytics: cannot open", LogLevel::Error));
}

TEST_F(AnalyticsFileSafetyTest, AnExistingFileKeepsItsModeAndItsLines) {
    std::ofstream(file()) << "{\"event\":\"login\",\"params\":{}}\n";
    // 0640 lets the group read, unlike the private mode of a file the sink creates, so a mode
    // reset by the sink would be noticed.
    fs::permissions(file(), fs::perms(0640));
    {
        // The inner scope destroys the sink before the file is examined.
        JsonLinesSink sink(dir);
        sink.write({"level_up", {}});
    }
    EXPECT_EQ(modeOf(file()), 0640u);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(AnalyticsFileSafetyTest, DroppedEventsAreReportedOnceAndAgainOnlyAfterASuccess) {
    auto ops = std::make_shared<FaultInjectingFileSystemOps>();
    JsonLinesSink sink(dir, ops);
    sink.write({"login", {}});
    EXPECT_EQ(Log::count(LogLevel::Warning), 0u);

    for (int i = 0; i < 3; ++i) {
        // One call arms one failure, so each pass arms it anew for its own write; the post_score
        // event after the loop then succeeds.
        ops->failNext("write", ENOSPC);
        sink.write({"level_up", {}});
    }
    EXPECT_EQ(Log::count(LogLevel::Warning), 1u) << "one warning for a run of failures";
    EXPECT_TRUE(Log::contains("analytics: events are being dropped", LogLevel::Warning));
    EXPECT_TRUE(Log::contains("No space left on device", LogLevel::Warning));

    // This success ends the run of failures, which is what allows the next failure to be reported.
    sink.write({"post_score", {}});
    EXPECT_TRUE(Log::contains("written to", LogLevel::Info));
    ops->failNext("write", ENOSPC);
    sink.write({"join_group", {}});
    // Four writes fail in total, but they form two runs: the three level_up events and the single
    // join_group.
    EXPECT_EQ(Log::count(LogLevel::Warning), 2u) << "a new run of failures is reported again";

    const std::vector<nlohmann::json> written = lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]["event"], "login");
    EXPECT_EQ(written[1]["event"], "post_score");
}

TEST_F(AnalyticsFileSafetyTest, ALineCutByAFailedWriteLeavesTheNextLinesWhole) {
    auto ops = std::make_shared<FaultInjectingFileSystemOps>();
    JsonLinesSink sink(dir, ops);
    // With at most five bytes per write a line needs several writes, so a failure can strike in
    // its middle and leave {"eve in the file.
    ops->limitWriteSize(5);
    ops->failOperation(2, ENOSPC); // the first five bytes get out, then the disk is full
    sink.write({"login", {}});
    sink.write({"level_up", {}});
    sink.write({"post_score", {}});

    std::ifstream in(file());
    std::vector<std::string> whole;
    for (std::string line; std::getline(in, line);) {
        // The torn fragment is skipped here. If level_up had been appended directly to it, the
        // joined line would not be valid JSON either and level_up would be absent from the result.
        if (nlohmann::json::accept(line)) {
            whole.push_back(nlohmann::json::parse(line)["event"]);
        }
    }
    EXPECT_EQ(whole, (std::vector<std::string>{"level_up", "post_score"}));
}

} // namespace
