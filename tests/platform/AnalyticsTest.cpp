// The analytics event logger: typed parameters, the in-memory recorder and the JSON
// lines file.
#include "engine/storage/FileSettingsStore.h"
#include "platform/analytics/AnalyticsNames.h"
#include "platform/analytics/EventLogger.h"
#include "platform/analytics/EventRecorder.h"
#include "platform/analytics/JsonLinesSink.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace platform::analytics;

// The recorder is held by shared_ptr because the logger is given the same object as its sink; the
// test reads back from it what the logger delivered.
class AnalyticsTest : public ::testing::Test {
protected:
    testing_support::TestWorld m_world;
    std::shared_ptr<EventRecorder> m_recorder = std::make_shared<EventRecorder>();
};

TEST_F(AnalyticsTest, RecorderKeepsEventsInOrderWithTypedValues) {
    EventLogger::setSink(m_recorder);
    EventLogger::logEvent(kEventLogin);
    EventLogger::logEvent(
        kEventLevelUp,
        {{kParameterLevel, int64_t{5}}, {kParameterCharacter, "mrspoon"}, {"hit_accuracy", 3.5}});

    // The names are spelled out instead of using the constants, which pins the text behind each
    // constant. The character value was logged as a literal and has to come back as std::string.
    const std::vector<Event> expected{
        {"login", {}},
        {"level_up",
         {{"level", int64_t{5}}, {"character", std::string("mrspoon")}, {"hit_accuracy", 3.5}}}};
    EXPECT_EQ(m_recorder->events(), expected);
    EXPECT_TRUE(std::holds_alternative<int64_t>(m_recorder->events()[1].parameters[0].value));

    m_recorder->clear();
    EXPECT_TRUE(m_recorder->events().empty());
}

TEST_F(AnalyticsTest, WithoutSinkEventsAreDropped) {
    // The first event is logged before any sink is set, the second after the sink was taken away
    // with nullptr. The recorder is installed only in between, so it must stay empty.
    EventLogger::logEvent(kEventLogin);
    EventLogger::setSink(m_recorder);
    EventLogger::setSink(nullptr);
    EventLogger::logEvent(kEventLogin);
    EXPECT_TRUE(m_recorder->events().empty());
}

TEST_F(AnalyticsTest, AFreshProcessHasNoSink) {
    EventLogger::setSink(m_recorder);
    // Building a second world while m_world still exists plays the part of a process start: the
    // logger loses the sink set one line above.
    testing_support::TestWorld fresh;
    EventLogger::logEvent(kEventLogin);
    EXPECT_TRUE(m_recorder->events().empty());
}

TEST(JsonLinesSinkTest, LineKeepsParameterOrderAndTypes) {
    struct Case {
        Event event;
        std::string line;
    };
    // 0.4f widened to double is not 0.4, so its digits appear as 0.4000000059604645. The double
    // 2.0 keeps its ".0" to stay distinct from an integer, -9000000000 needs more than 32 bits,
    // and "z" before "a" shows that the keys are not sorted.
    const std::vector<Case> cases{
        {{"login", {}}, R"({"event":"login","params":{}})"},
        {{"post_score", {{"score", int64_t{42}}}},
         R"({"event":"post_score","params":{"score":42}})"},
        {{"progress", {{"percent", double{0.4f}}}},
         R"({"event":"progress","params":{"percent":0.4000000059604645}})"},
        {{"whole", {{"d", 2.0}, {"i", int64_t{-9000000000}}, {"t", std::string("2")}}},
         R"({"event":"whole","params":{"d":2.0,"i":-9000000000,"t":"2"}})"},
        {{"quote", {{"z", std::string("a\"b")}, {"a", std::string("")}}},
         R"({"event":"quote","params":{"z":"a\"b","a":""}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonLinesSink::toLine(c.event), c.line);
    }
}

class JsonLinesFileTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart. The folder is only cleared, not
    // created, so making it is left to the sink.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("cr_analytics_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::vector<nlohmann::json> readLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    testing_support::TestWorld m_world;
    fs::path m_dir;
};

TEST_F(JsonLinesFileTest, AppendsOneLinePerEventAndKeepsEarlierLines) {
    EventLogger::setSink(std::make_shared<JsonLinesSink>(m_dir));
    EventLogger::logEvent(kEventJoinGroup, {{kParameterGroupId, "spoon_welders"}});
    // A second sink on the same folder acts like a later run of the game: it has to append, or the
    // join_group line would be lost.
    EventLogger::setSink(std::make_shared<JsonLinesSink>(m_dir));
    EventLogger::logEvent(kEventPostScore, {{kParameterScore, int64_t{42}}});

    const std::vector<nlohmann::json> lines = readLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "join_group");
    EXPECT_EQ(lines[0]["params"]["group_id"], "spoon_welders");
    EXPECT_EQ(lines[1]["event"], "post_score");
    // The JSON library compares numbers across types, so 42.0 would also equal 42; the type needs
    // a check of its own.
    EXPECT_TRUE(lines[1]["params"]["score"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["score"], 42);
}

TEST_F(JsonLinesFileTest, FileAndNewFolderArePrivateToTheUser) {
    // No event is written, so the constructor alone must create the file and both folder levels.
    JsonLinesSink sink(m_dir / "nested");
    EXPECT_EQ(sink.path(), m_dir / "nested" / "analytics.jsonl");
    for (const fs::path& path : {sink.path(), m_dir / "nested", m_dir}) {
        const fs::perms perms = fs::status(path).permissions();
        // The mask keeps the six group and other bits, all of which must be clear. A path that
        // does not exist reports perms::unknown, which has those bits set, so it would fail here
        // as well.
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << path;
    }
}

TEST_F(JsonLinesFileTest, DefaultsToTheGamesDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
    JsonLinesSink sink(engine::FileSettingsStore::defaultDataDir("crystalroad"));
    // The environment is restored before the check, so later tests in this process see the old
    // value. A variable that was not set before is removed again rather than left empty.
    previous ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(sink.path(), m_dir / "crystalroad" / "analytics.jsonl");
}

TEST_F(JsonLinesFileTest, UnwritableDirectoryIsReportedAndEventsDropped) {
    // A regular file at the folder's path makes creating the folder fail whatever rights the user
    // has, which a folder without write permission would not do for root.
    std::ofstream(m_dir.string()) << "a file, not a folder";
    JsonLinesSink sink(m_dir);
    // Writing to a sink that could not open its file must simply return; an exception here would
    // fail the test.
    sink.write({"login", {}});
    EXPECT_TRUE(engine::Log::contains("analytics: cannot open", engine::LogLevel::Error));
    fs::remove(m_dir);
}

} // namespace
