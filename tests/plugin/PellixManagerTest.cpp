// The plug-in's singleton: creation on the first read, persistence across scene loads,
// and the quit dialog's answers.
#include "plugin/PellixManager.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/resources/Resources.h"
#include "platform/host/DesktopHost.h"
#include "plugin/PluginTemplates.h"
#include "plugin/adsonly/AdmobIdAndroid.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using AdsOnly = PellixSDKOnlyAdmob::PellixSDKOnlyAdmob;

// The plug-in's creation warnings, in order.
std::vector<std::string> createWarnings() {
    // Keeps the order of the log, so a test can compare the whole list and notice a missing,
    // repeated or swapped creation.
    std::vector<std::string> lines;
    for (const engine::LogLine& line : Log::captured()) {
        if (line.level == LogLevel::Warning && line.text.starts_with("Create ")) {
            lines.emplace_back(line.text);
        }
    }
    return lines;
}

class PellixManagerTest : public ::testing::Test {
protected:
    // Without the registered templates the first read of the singleton creates nothing and logs an
    // error instead, as MissingTemplateCreatesNothing shows.
    void SetUp() override { PluginTemplates::Register(m_world->resources()); }

    testing_support::TestWorld m_world;
};

TEST_F(PellixManagerTest, FirstReadCreatesBothPersistentObjectsAndAnswersNull) {
    // The read that creates the objects still answers null; a caller gets the manager from the
    // next read on. The tests below therefore read once and drop the result before they use the
    // pointer.
    EXPECT_EQ(PellixManager::getInstance(), nullptr);

    engine::GameObject* managerObject = m_world->find("_PellixManager");
    engine::GameObject* adsObject = m_world->find("_PellixSDKOnlyAdmob");
    ASSERT_NE(managerObject, nullptr);
    ASSERT_NE(adsObject, nullptr);
    auto* manager = managerObject->getComponent<PellixManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(AdsOnly::getInstance(), adsObject->getComponent<AdsOnly>());
    EXPECT_NE(AdsOnly::getInstance(), nullptr);
    EXPECT_NE(adsObject->getComponent<PellixSDKOnlyAdmob::Android::AdmobIdAndroid>(), nullptr);
    EXPECT_EQ(m_world->screen().sleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_EQ(createWarnings(), (std::vector<std::string>{"Create _PellixManager ...",
                                                          "Create _PellixSDKOnlyAdmob ..."}));

    // Counted after the creation, so that the two reads that follow are shown to add no object and
    // no further warning.
    const size_t objects = m_world->objectCount();
    EXPECT_EQ(PellixManager::getInstance(), manager);
    EXPECT_EQ(PellixManager::getInstance(), manager);
    EXPECT_EQ(m_world->objectCount(), objects);
    EXPECT_EQ(createWarnings().size(), 2u);
}

TEST_F(PellixManagerTest, InstanceSurvivesSceneReloads) {
    // The builder gives the scene an object of its own, which must be present after a reload next
    // to the two persistent ones.
    m_world->setSceneBuilder([](engine::World& world) { world.createObject("Root"); });
    m_world->loadScene();
    EXPECT_EQ(PellixManager::getInstance(), nullptr);
    PellixManager* manager = PellixManager::getInstance();
    ASSERT_NE(manager, nullptr);

    for (int reload = 0; reload < 2; ++reload) {
        // The request does not reload by itself; the step after it carries the reload out, so the
        // checks have to come after the step.
        m_world->requestSceneReload();
        m_world.step();
        EXPECT_EQ(PellixManager::getInstance(), manager);
        EXPECT_NE(m_world->find("Root"), nullptr);
        EXPECT_NE(m_world->find("_PellixManager"), nullptr);
        EXPECT_NE(m_world->find("_PellixSDKOnlyAdmob"), nullptr);
    }
    // Still the two warnings of the first creation: neither reload made the objects a second time.
    EXPECT_EQ(createWarnings().size(), 2u);
}

// A plain TEST instead of the fixture, whose SetUp would register the templates.
TEST(PellixManagerWithoutTemplatesTest, MissingTemplateCreatesNothing) {
    testing_support::TestWorld world;
    EXPECT_EQ(PellixManager::getInstance(), nullptr);
    EXPECT_EQ(PellixManager::getInstance(), nullptr);
    EXPECT_EQ(world->objectCount(), 0u);
    EXPECT_EQ(AdsOnly::getInstance(), nullptr);
    EXPECT_TRUE(Log::contains("missing template resource: _PellixManager", LogLevel::Error));
    EXPECT_TRUE(createWarnings().empty());
}

// One answer number with the text expected in the log and whether the application must quit.
struct QuitCase {
    int answer;
    const char* line;
    bool quits;
};

class PellixManagerQuitTest : public PellixManagerTest,
                              public ::testing::WithParamInterface<QuitCase> {};

TEST_P(PellixManagerQuitTest, AnswerIsLoggedAndOnlyExitQuits) {
    PellixManager::getInstance();
    PellixManager* manager = PellixManager::getInstance();
    ASSERT_NE(manager, nullptr);

    // Calls the answer handler directly, without a dialog. The dialog tests below take the whole
    // way round.
    manager->OnAppTryQuit(GetParam().answer);

    EXPECT_TRUE(Log::contains(GetParam().line, LogLevel::Error));
    EXPECT_EQ(m_world->application().quitRequested(), GetParam().quits);
    // Quitting goes through one host quit object, so an answer that does not quit must leave the
    // count at 0.
    EXPECT_EQ(platform::host::DesktopHost::quitObjectsMade(), GetParam().quits ? 1 : 0);
}

// Answer 2 is handled like 1: it is logged as "Exit" and quits. Both -1 and 0 leave the game
// running.
INSTANTIATE_TEST_SUITE_P(Answers, PellixManagerQuitTest,
                         ::testing::Values(QuitCase{-1, "pressed the button \"Esc\"", false},
                                           QuitCase{0, "pressed the button \"Continue\"", false},
                                           QuitCase{1, "pressed the button \"Exit\"", true},
                                           QuitCase{2, "pressed the button \"Exit\"", true}));

// Like QuitCase, but the answer is the one the host's dialog gives, so its translation into a
// number is tested as well.
struct DialogCase {
    platform::host::QuitAnswer answer;
    const char* line;
    bool quits;
};

class PellixManagerDialogTest : public PellixManagerTest,
                                public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PellixManagerDialogTest, QuitDialogAnswerComesBackToTheManager) {
    PellixManager::getInstance();
    // Has to be set before AppTryQuit, since the headless host has no user and replies with this
    // answer.
    platform::host::DesktopHost::headless()->setQuitAnswer(GetParam().answer);

    PellixManager::getInstance()->AppTryQuit();
    // The dialog's answer is delivered in a later frame, so the log and the quit request are read
    // only after some frames have run.
    m_world.step(3);

    EXPECT_TRUE(Log::contains(GetParam().line, LogLevel::Error));
    EXPECT_EQ(m_world->application().quitRequested(), GetParam().quits);
}

INSTANTIATE_TEST_SUITE_P(Answers, PellixManagerDialogTest,
                         ::testing::Values(DialogCase{platform::host::QuitAnswer::Escape,
                                                      "pressed the button \"Esc\"", false},
                                           DialogCase{platform::host::QuitAnswer::Continue,
                                                      "pressed the button \"Continue\"", false},
                                           DialogCase{platform::host::QuitAnswer::Exit,
                                                      "pressed the button \"Exit\"", true}));

} // namespace
