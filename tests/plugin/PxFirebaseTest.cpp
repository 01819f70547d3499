// The plug-in's analytics events: names, parameters, their order and their types.
#include "plugin/PxFirebase.h"

#include "platform/analytics/EventLogger.h"
#include "platform/analytics/EventRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::analytics::Event;

// Collects the events in memory instead of sending them. GoogleTest builds a new fixture for each
// test, so every test starts with an empty recorder.
class PxFirebaseTest : public ::testing::Test {
protected:
    void SetUp() override { platform::analytics::EventLogger::setSink(m_recorder); }

    testing_support::TestWorld m_world;
    std::shared_ptr<platform::analytics::EventRecorder> m_recorder =
        std::make_shared<platform::analytics::EventRecorder>();
};

TEST_F(PxFirebaseTest, InitSendsTheFiveStartEventsInOrder) {
    PxFirebase::Init();

    // The two long decimals are the float values 0.4 and 3.14 widened to double, so they must be
    // written in full to compare equal. Whole numbers are expected as 64-bit integers, and the
    // comparison also catches extra or reordered events.
    const std::vector<Event> expected{
        {"login", {}},
        {"progress", {{"percent", 0.4000000059604645}}},
        {"post_score", {{"score", int64_t{42}}}},
        {"join_group", {{"group_id", std::string("spoon_welders")}}},
        {"level_up",
         {{"level", int64_t{5}},
          {"character", std::string("mrspoon")},
          {"hit_accuracy", 3.140000104904175}}},
    };
    EXPECT_EQ(m_recorder->events(), expected);
}

TEST_F(PxFirebaseTest, AdEventsCarryTheirParameter) {
    struct Case {
        std::function<void()> call;
        Event event;
    };
    // The key has to match letter for letter, in the spelling the plug-in sends. InterShow passes
    // its result as text, so a bool in its place would not compare equal.
    const std::vector<Case> cases{
        {PxFirebase::BannerClick, {"BannerClick", {{"ckick", int64_t{1}}}}},
        {PxFirebase::InterClick, {"InterClick", {{"ckick", int64_t{1}}}}},
        {[] { PxFirebase::InterShow("true"); }, {"InterShow", {{"show", std::string("true")}}}},
        {[] { PxFirebase::InterShow("false"); }, {"InterShow", {{"show", std::string("false")}}}},
    };
    for (const Case& c : cases) {
        // Clearing first lets the size check prove that this one call sent exactly one event.
        m_recorder->clear();
        c.call();
        ASSERT_EQ(m_recorder->events().size(), 1u);
        EXPECT_EQ(m_recorder->events()[0], c.event);
    }
}

} // namespace
