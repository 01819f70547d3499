// The game's static ad calls: they go through the plug-in's instance and never fail
// towards the game.
#include "plugin/PxSupport.h"

#include "engine/resources/Resources.h"
#include "platform/analytics/EventLogger.h"
#include "platform/analytics/EventRecorder.h"
#include "plugin/PellixManager.h"
#include "plugin/PluginTemplates.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using AdsOnly = PellixSDKOnlyAdmob::PellixSDKOnlyAdmob;
using platform::analytics::Event;

class PxSupportTest : public ::testing::Test {
protected:
    // The templates have to be registered before a test first asks for the plug-in, which is
    // created from the world's resources.
    void SetUp() override {
        PluginTemplates::Register(m_world->resources());
        platform::analytics::EventLogger::setSink(m_recorder);
    }

    testing_support::TestWorld m_world;
    std::shared_ptr<platform::analytics::EventRecorder> m_recorder =
        std::make_shared<platform::analytics::EventRecorder>();
};

// The call that creates the plug-in is not carried out as a show: no InterShow event is sent,
// while the next test, with the plug-in made beforehand, gets one.
TEST_F(PxSupportTest, FirstCallCreatesThePlugInAndShowsNothing) {
    PxSupport::InterstitialShow();

    EXPECT_NE(m_world->find("_PellixManager"), nullptr);
    EXPECT_NE(PellixManager::getInstance(), nullptr);
    EXPECT_TRUE(m_recorder->events().empty());
}

// No frame runs between creation and request, so no interstitial has loaded. The attempt is still
// counted, with "false" as its value.
TEST_F(PxSupportTest, InterstitialWithNoneReadyIsCountedAsNotShown) {
    PellixManager::getInstance();

    PxSupport::InterstitialShow();

    EXPECT_EQ(m_recorder->events(),
              (std::vector<Event>{{"InterShow", {{"show", std::string("false")}}}}));
}

TEST_F(PxSupportTest, RewardsWithoutRewardedVideoAnswerFalseWithTheCallersTexts) {
    PellixManager::getInstance();
    // With rewarded video switched off, both calls answer at once, so the local vector is filled
    // without a step.
    AdsOnly::getInstance()->m_isUseReward = false;
    std::vector<std::string> answers;
    auto record = [&](bool rewarded, const std::string& key, const std::string& value) {
        answers.push_back(std::string(rewarded ? "yes " : "no ") + key + "=" + value);
    };

    // Different texts per call show that each answer carries its own key and value back.
    PxSupport::RewardShow(record, "car", "3");
    PxSupport::RewardShowIgnore(record, "skill", "up");

    EXPECT_EQ(answers, (std::vector<std::string>{"no car=3", "no skill=up"}));
}

} // namespace
