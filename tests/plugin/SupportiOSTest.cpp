/*
 * Checks that the iOS support object works without a host: a fixed banner height, and quit and
 * pop-up callbacks driven by direct calls.
 */
#include "plugin/adsonly/SupportiOS.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PellixSDKOnlyAdmob::iOS::SupportiOS;

TEST(SupportiOS, FixedBannerHeightAndNoHostObject) {
    SupportiOS support;
    EXPECT_EQ(support.GetBannerHeight(), 1090);
    EXPECT_TRUE(support.mc_support.empty());
    support.ToastShow(1, "ignored");
}

TEST(SupportiOS, QuitDialogAnswersExitAtOnce) {
    SupportiOS support;
    std::vector<int> answers;
    support.SetCallback([&](int _answer) { answers.push_back(_answer); });
    // No world is stepped: the answer 1 arrives inside the call.
    support.AppTryQuit(0);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST(SupportiOS, PopupsOnlyKeepTheCallbackUntilAnswered) {
    SupportiOS support;
    std::vector<std::string> answers;
    support.PopupsShow(
        [&](const std::string& _params, int _butClick) {
            answers.push_back(_params + "/" + std::to_string(_butClick));
        },
        "params", "t", "m", "yes", "no");
    EXPECT_TRUE(answers.empty());
    // The first answer uses up the callback, so the 1 that follows is dropped; the params text
    // comes back empty.
    support.OnPopupsShow(-99);
    support.OnPopupsShow(1);
    EXPECT_EQ(answers, std::vector<std::string>{"/-99"});
}

} // namespace
