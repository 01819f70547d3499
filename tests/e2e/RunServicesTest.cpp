// One run set-up for every front end: a fresh process, the run's world, and the
// process-wide services installed in one call; a front end's dialog presenter stays only
// while its scope lives.
#include "app/RunServices.h"
#include "content/GameIdentity.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/EventLogger.h"
#include "platform/analytics/EventRecorder.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HeadlessDialogPresenter.h"
#include "platform/url/HeadlessUrlOpener.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using app::RunPlatform;
using app::RunServices;

// The recorder is shared, so the test can still read it after the run that used it is gone. The
// nofill policy and the Continue answer both differ from the defaults, which lets the test tell an
// installed service from a reset one.
RunPlatform recordingPlatform(std::shared_ptr<platform::analytics::EventRecorder> events) {
    RunPlatform platform;
    platform.analytics = std::move(events);
    platform.urlOpener = std::make_unique<platform::url::HeadlessUrlOpener>();
    platform.ads = platform::ads::parsePolicy("nofill");
    platform.headlessQuitAnswer = platform::host::QuitAnswer::Continue;
    return platform;
}

TEST(RunServicesTest, InstallsEveryServiceOfTheRunAndAFreshProcessForTheNext) {
    auto events = std::make_shared<platform::analytics::EventRecorder>();
    {
        // The inner block destroys this run before the next one is constructed.
        RunServices run(7);
        engine::WorldOptions options;
        options.identity = content::gameIdentity();
        engine::World& world = run.openWorld(std::move(options));
        EXPECT_EQ(run.world(), &world);
        run.install(recordingPlatform(events));
        platform::analytics::EventLogger::logEvent("login");
        ASSERT_NE(platform::url::HeadlessUrlOpener::current(), nullptr);
        // Opened through the general interface and counted through the headless one, which shows
        // that both lead to the same installed opener.
        platform::url::UrlOpener::current().open("https://example.com");
        EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened().size(), 1u);
        // The nofill policy shows up as a failure in the default policy.
        EXPECT_TRUE(platform::ads::AdNetwork::policy().defaultPolicy().failure.has_value());
        EXPECT_EQ(platform::host::DesktopHost::headless()->quitAnswer(),
                  platform::host::QuitAnswer::Continue);
    }
    EXPECT_EQ(events->events().size(), 1u);
    RunServices next(7); // a fresh process: nothing of the last run is left
    // Nothing has been installed for this run, so the count staying at 1 proves that the old
    // recorder is no longer attached.
    platform::analytics::EventLogger::logEvent("login");
    EXPECT_EQ(events->events().size(), 1u);
    EXPECT_EQ(platform::host::DesktopHost::headless()->quitAnswer(),
              platform::host::QuitAnswer::Exit);
    EXPECT_FALSE(platform::ads::AdNetwork::policy().defaultPolicy().failure.has_value());
}

TEST(RunServicesTest, AFrontEndsDialogPresenterStaysWhileItsScopeLives) {
    RunServices run(1);
    {
        // The scope must be kept in a named variable: a discarded result would be destroyed at the
        // end of the statement, and the presenter would be withdrawn before the checks.
        const RunServices::DialogScope scope = RunServices::presentDialogs(
            std::make_unique<platform::host::HeadlessDialogPresenter>());
        platform::host::HeadlessDialogPresenter* shown = platform::host::DesktopHost::headless();
        ASSERT_NE(shown, nullptr);
        // Escape differs from the default Exit, so the answer read afterwards tells this presenter
        // from the host's own.
        shown->setQuitAnswer(platform::host::QuitAnswer::Escape);
        EXPECT_EQ(platform::host::DesktopHost::headless()->quitAnswer(),
                  platform::host::QuitAnswer::Escape);
    }
    // The host's own headless presenter again, with its default answer.
    EXPECT_EQ(platform::host::DesktopHost::headless()->quitAnswer(),
              platform::host::QuitAnswer::Exit);
}

} // namespace
