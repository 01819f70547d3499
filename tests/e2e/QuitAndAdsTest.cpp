// The garage's quit button through the quit dialog's answers, and the interstitials shown
// at screen changes by the ad network's policy.
#include "tests/e2e/E2eGame.h"

#include "content/scene/SceneNames.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/world/World.h"
#include "platform/ads/AdPolicy.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using app::Options;

namespace {

namespace names = content::names;
using e2e::E2eGame;
using platform::host::QuitAnswer;

// Every call asks freshDataDir again, so each game built from these options, also on each turn of
// a loop, gets its own data directory.
Options withQuitAnswer(QuitAnswer answer) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.quitAnswer = answer;
    return options;
}

TEST(QuitTest, ExitEndsTheRunCleanlyWithTheProgressSaved) {
    E2eGame game(withQuitAnswer(QuitAnswer::Exit));
    game.waitSettled();
    // This change is what the last two checks look for: the test never saves by itself, so the 4
    // can reach the settings only through the quit.
    game.world().store().setInt("red", 4);
    game.tap(names::kButQuit);
    ASSERT_TRUE(game.stepUntil([&] { return game.session().ended(); }));
    EXPECT_TRUE(game.world().application().quitRequested());
    // An ended session refuses further frames, and run() then returns 0, so quitting counts as
    // success.
    EXPECT_FALSE(game.session().frame());
    EXPECT_EQ(game.session().run(), 0);
    EXPECT_FALSE(game.world().store().dirty());
    EXPECT_EQ(game.settings().value("red", 0), 4);
}

TEST(QuitTest, ContinueAndEscapeKeepTheGameRunning) {
    for (const QuitAnswer answer : {QuitAnswer::Continue, QuitAnswer::Escape}) {
        E2eGame game(withQuitAnswer(answer));
        game.waitSettled();
        game.tap(names::kButQuit);
        // A quit may take a few frames to go through, so the checks wait two seconds instead of
        // passing right after the tap.
        game.stepSeconds(2.0f);
        EXPECT_FALSE(game.session().ended()) << static_cast<int>(answer);
        EXPECT_FALSE(game.world().application().quitRequested());
    }
}

// The "show" values of the interstitial events in the analytics log.
std::vector<std::string> interstitials(E2eGame& game) {
    std::vector<std::string> shown;
    for (const nlohmann::json& event : game.analytics()) {
        // The name is tested before params is touched: the const operator[] needs its key to
        // exist, while value() falls back to an empty string.
        if (event.value("event", std::string{}) == "InterShow") {
            shown.push_back(event["params"].value("show", std::string{}));
        }
    }
    return shown;
}

TEST(AdsTest, AFillingNetworkShowsAnInterstitialAtScreenChangesOncePerShowPeriod) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    E2eGame game(options);
    game.waitSettled();
    game.stepSeconds(2.0f); // the first interstitial loads
    game.tap(names::kButPlay);
    game.tap(names::kLevelButBack); // within the show period: no ad, no event
    EXPECT_EQ(interstitials(game), std::vector<std::string>{"true"});
    // The period is read from the SDK object, so the wait stays right when the period changes.
    game.stepSeconds(PellixSDKOnlyAdmob::PellixSDKOnlyAdmob::getInstance()->m_showInterPeriod);
    game.tap(names::kButPlay);
    EXPECT_EQ(interstitials(game), (std::vector<std::string>{"true", "true"}));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST(AdsTest, WithoutFillNoInterstitialIsShownAndNothingFails) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.ads = platform::ads::parsePolicy("nofill");
    E2eGame game(options);
    game.waitSettled();
    game.stepSeconds(2.0f);
    game.tap(names::kButPlay);
    game.tap(names::kLevelButBack);
    const std::vector<std::string> shown = interstitials(game);
    // Both screen changes log an event here, while the filling network logged only the first. A
    // show that fails therefore does not start the show period, and the next screen change tries
    // again.
    EXPECT_EQ(shown, (std::vector<std::string>{"false", "false"}));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(game.errors().empty());
}

} // namespace
