// The game started with services that fail it: resources missing, host classes without
// the members the plug-in calls, ads answering late for units already replaced. Each
// time a clear message, and the game keeps running.
#include "GameRun.h"
#include "content/Content.h"
#include "content/scene/SceneNames.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/shell/C_Core.h"
#include "platform/host/DesktopSupport.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostClass.h"
#include "platform/host/HostInstance.h"
#include "platform/host/HostPlayer.h"
#include "platform/host/QuitAnswer.h"
#include "plugin/PluginTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

namespace names = content::names;

struct MissingResources {
    const char* name;
    std::function<void(engine::Resources&)> registerSome;
};

bool namesAMissingResource(const std::string& line) {
    return line.rfind("missing ", 0) == 0 ||
           (line.rfind("no ", 0) == 0 && line.find(" template ") != std::string::npos);
}

// Without their template the level map's rising bubbles do not start, and say why.
constexpr std::string_view kBubblesStopped = "level map bubbles: no bubble template";

class MissingResourcesTest : public testing::TestWithParam<MissingResources> {};

TEST_P(MissingResourcesTest, AreLoggedAsMissingAndTheGamePlaysWithoutThem) {
    GameRun run(GetParam().name);
    const auto registerSome = GetParam().registerSome;
    run.start([registerSome](engine::World& world) {
        registerSome(world.resources());
        world.setSceneBuilder(content::buildScene);
        world.loadScene();
    });
    playTheFirstLevel(run);
    const std::vector<std::string> errors = run.lines(engine::LogLevel::Error);
    EXPECT_FALSE(errors.empty());
    for (const std::string& line : errors) {
        EXPECT_TRUE(namesAMissingResource(line) || line.rfind(kBubblesStopped, 0) == 0) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, MissingResourcesTest,
                         testing::Values(MissingResources{"None", [](engine::Resources&) {}},
                                         MissingResources{"OnlyThePlugins",
                                                          PluginTemplates::Register}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenHostClass {
    const char* name;
    std::function<platform::host::HostClass()> replacement;
    platform::host::QuitAnswer answer;
    const char* error; // what the log says
};

class BrokenHostClassTest : public testing::TestWithParam<BrokenHostClass> {};

// The quit button is where the plug-in reaches the host side. When the host cannot ask
// or cannot say goodbye, the game quits without it, with the progress saved.
TEST_P(BrokenHostClassTest, TheQuitButtonLogsTheFailureAndQuitsCleanly) {
    const BrokenHostClass& broken = GetParam();
    GameRun run(broken.name);
    run.quitAnswer = broken.answer;
    const auto replacement = broken.replacement;
    run.start([replacement](engine::World& world) {
        platform::host::HostBridge::registerClass(replacement());
        content::build(world);
    });
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    EXPECT_FALSE(run.tap(names::kButQuit)) << "the game goes on";
    EXPECT_TRUE(run.quit());
    EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Error), broken.error));
    EXPECT_TRUE(run.world().store().flush());
    EXPECT_TRUE(run.savedSettings().is_object());
}

platform::host::HostClass withoutMembers(const char* className) {
    return platform::host::HostClass(className);
}

platform::host::HostClass withoutMethods(const char* className) {
    return platform::host::HostClass(className).constructor(
        [className](const platform::host::HostArgs&) {
            return std::make_shared<platform::host::HostInstance>(className);
        });
}

using platform::host::DesktopSupport;
using platform::host::HostPlayer;
using platform::host::QuitAnswer;

INSTANTIATE_TEST_SUITE_P(
    HostSide, BrokenHostClassTest,
    testing::Values(BrokenHostClass{"SupportWithoutTheQuitDialog",
                                    [] { return withoutMethods(DesktopSupport::kClassName); },
                                    QuitAnswer::Continue, "AppTryQuitShow"},
                    BrokenHostClass{"QuitCannotBeMade",
                                    [] { return withoutMembers(DesktopSupport::kQuitClassName); },
                                    QuitAnswer::Exit, "cannot be created"}),
    [](const auto& info) { return std::string(info.param.name); });

class BrokenHostAtStartTest : public testing::TestWithParam<BrokenHostClass> {};

// The ad-only manager reaches the host side's support object as the game starts.
TEST_P(BrokenHostAtStartTest, IsLoggedAndTheGamePlays) {
    GameRun run(GetParam().name);
    const auto replacement = GetParam().replacement;
    run.start([replacement](engine::World& world) {
        platform::host::HostBridge::registerClass(replacement());
        content::build(world);
    });
    playTheFirstLevel(run);
    EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Error), GetParam().error));
}

// The ad-only manager's start-up catches a broken host side instead of letting the error
// end the frame loop.
INSTANTIATE_TEST_SUITE_P(
    HostSide, BrokenHostAtStartTest,
    testing::Values(BrokenHostClass{"SupportCannotBeMade",
                                    [] { return withoutMembers(DesktopSupport::kClassName); },
                                    QuitAnswer::Continue, "cannot be created"},
                    BrokenHostClass{"PlayerWithoutActivity",
                                    [] { return withoutMembers(HostPlayer::kClassName); },
                                    QuitAnswer::Continue, HostPlayer::kCurrentActivity}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateAds {
    const char* name;
    const char* policy;
};

class LateAdsTest : public testing::TestWithParam<LateAds> {};

// Interstitials load half a minute into the game and are shown at every screen change;
// switching screens quickly destroys and replaces ads whose answers are still on the
// way, which then arrive for units that are gone.
TEST_P(LateAdsTest, AnswersForReplacedAdsAreDroppedAndTheGameRuns) {
    const LateAds& late = GetParam();
    GameRun run(late.name);
    run.ads = platform::ads::parsePolicy(late.policy);
    run.start();
    ASSERT_TRUE(run.stepSeconds(40.0f));
    const C_Core& core = *C_Core::mc_this;
    int switches = 0;
    for (int round = 0; round < 12; ++round) {
        if (run.tap(run.screen() == core.mc_menu ? names::kButPlay : names::kLevelButBack)) {
            ++switches;
        }
        ASSERT_TRUE(run.stepSeconds(0.4f * static_cast<float>(round % 4)));
    }
    EXPECT_GE(switches, 6);
    ASSERT_TRUE(run.stepSeconds(30.0f));
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Policies, LateAdsTest,
                         testing::Values(LateAds{"FillLate", "fill:latency=1.5"},
                                         LateAds{"NoFillLate", "nofill:latency=0.9"},
                                         LateAds{"NetworkErrorLate", "network:latency=2.5"},
                                         LateAds{"RefreshingBanners",
                                                 "fill:latency=0.5:refresh=1:onrefresh=nofill"},
                                         LateAds{"StayingOpen", "fill:latency=0.3:close=never"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace reliability
