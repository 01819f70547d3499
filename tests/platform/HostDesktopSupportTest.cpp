/*
 * Exercises the desktop side of the support library through the HostBridge, by class and method
 * name as the game does. The object is made from the current activity and a proxy; toasts, popups
 * and quit dialogs go to a headless presenter, which records them and takes its answers from
 * values set beforehand. An answer does not come during the call but with the next step of the
 * world, through the proxy, whose handler adds "method=number" to a list. Tests therefore set the
 * answer, make the call, see that the list is still empty, then step.
 */
#include "engine/app/Screen.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/DesktopSupport.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostPlayer.h"
#include "platform/host/HostProxy.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform::host;
using testing_support::TestWorld;

namespace {

// The game's side of the support library: records every callback it gets.
class DesktopSupportTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration: the world first, then answers,
    // then the proxy that writes into it, then the object that takes the proxy. Reordering the
    // fields would use one before it exists.
    DesktopSupportTest()
        : proxy("com.pellixplugin.support.IOnSupport",
                [this](const std::string& method, const HostArgs& args) {
                    answers.push_back(method + "=" + std::to_string(hostArg<int32_t>(args, 0)));
                    return HostValue{};
                }),
          support(HostBridge::create(DesktopSupport::kClassName, activity(), proxy)) {}

    static HostObject activity() {
        return HostBridge::getStatic<HostObject>(HostPlayer::kClassName,
                                                 HostPlayer::kCurrentActivity);
    }
    // The pointer is dereferenced unchecked, so this helper needs a host whose current presenter
    // is the headless one.
    HeadlessDialogPresenter& dialogs() { return *DesktopHost::headless(); }

    TestWorld t;
    std::vector<std::string> answers;
    HostProxy proxy;
    HostObject support;
};

TEST_F(DesktopSupportTest, NeedsTheActivityAndASupportProxy) {
    // A proxy is the right kind of argument, but its interface name is not the one the library
    // expects, and that alone is enough for a refusal.
    HostProxy other("com.example.IOther");
    EXPECT_THROW(HostBridge::create(DesktopSupport::kClassName, activity(), other), HostError);
    EXPECT_THROW(HostBridge::create(DesktopSupport::kClassName, 1, proxy), HostError);
    EXPECT_THROW(HostBridge::create(DesktopSupport::kClassName), HostError);
}

TEST_F(DesktopSupportTest, ToastIsShownAndRecorded) {
    support.call("ToastShow", 2, std::string("saved"));
    ASSERT_EQ(dialogs().toasts().size(), 1u);
    EXPECT_EQ(dialogs().toasts()[0].showTime, 2);
    EXPECT_EQ(dialogs().toasts()[0].message, "saved");
}

TEST_F(DesktopSupportTest, BannerHeightIsTheScreenHeight) {
    t->screen().setSize(1280, 720);
    EXPECT_EQ(support.call<int32_t>("GetBannerHeight"), 720);
}

TEST_F(DesktopSupportTest, PopupsWithOneToThreeButtonsAnswerInALaterFrame) {
    const std::vector<std::vector<std::string>> buttonSets = {
        {"ok"}, {"ok", "cancel"}, {"ok", "cancel", "later"}};
    // Increased before use, it takes the values 1, 2 and 3, equal to the number of buttons in each
    // set. So the last button is pressed each time: for "ok" and "cancel" the answer is
    // "OnPopupsShow=2".
    int button = 0;
    for (const auto& buttons : buttonSets) {
        SCOPED_TRACE(buttons.size());
        answers.clear();
        dialogs().setPopupButton(++button);
        HostArgs args{HostValue(std::string("title")), HostValue(std::string("mess"))};
        for (const std::string& b : buttons) {
            args.push_back(b);
        }
        // callValue takes a ready list, which is needed here because the number of texts changes
        // from pass to pass.
        support.callValue("PopupsShow", args);
        // An answer sent from within the call would already be in the list; the game must be able
        // to rely on it coming later.
        EXPECT_TRUE(answers.empty());

        t.step();
        EXPECT_EQ(answers, std::vector<std::string>{"OnPopupsShow=" + std::to_string(button)});
        EXPECT_EQ(dialogs().popups().back().title, "title");
        EXPECT_EQ(dialogs().popups().back().message, "mess");
        EXPECT_EQ(dialogs().popups().back().buttons, buttons);
    }
}

TEST_F(DesktopSupportTest, PopupsNeedThreeToFiveTexts) {
    // Title and message alone lack a button, so two texts are one too few; the six below are one
    // too many for three buttons.
    EXPECT_THROW(support.call("PopupsShow", std::string("t"), std::string("m")), HostError);
    EXPECT_THROW(support.call("PopupsShow", std::string("t"), std::string("m"), std::string("1"),
                              std::string("2"), std::string("3"), std::string("4")),
                 HostError);
    // The count of three is right here, but the button is a number instead of a text.
    EXPECT_THROW(support.call("PopupsShow", std::string("t"), std::string("m"), 1), HostError);
    // Refused calls must not reach the presenter, so no popup is recorded.
    EXPECT_TRUE(dialogs().popups().empty());
}

TEST_F(DesktopSupportTest, QuitDialogAnswersFromTheSettingInALaterFrame) {
    // Each answer has a fixed number on the callback, with -1 for Escape, so the handler has to
    // read a signed value.
    const std::vector<std::pair<QuitAnswer, int>> cases = {
        {QuitAnswer::Exit, 1}, {QuitAnswer::Continue, 0}, {QuitAnswer::Escape, -1}};
    for (const auto& [answer, number] : cases) {
        SCOPED_TRACE(number);
        answers.clear();
        dialogs().setQuitAnswer(answer);
        support.call("AppTryQuitShow", 3);
        EXPECT_TRUE(answers.empty());

        t.step();
        EXPECT_EQ(answers, std::vector<std::string>{"OnAppTryQuit=" + std::to_string(number)});
    }
    // The presenter records the argument of each call, once per case, hence three times 3.
    EXPECT_EQ(dialogs().quitDialogs(), (std::vector<int>{3, 3, 3}));
}

TEST_F(DesktopSupportTest, AnswerForAProxyThatIsGoneIsDropped) {
    {
        // Both objects are gone at the end of this scope while the answer is still pending. The
        // proxy has no handler, so invoking it through callBack would log an error; a count of
        // zero after the step shows that it was not reached.
        HostProxy shortLived("com.pellixplugin.support.IOnSupport");
        HostObject other = HostBridge::create(DesktopSupport::kClassName, activity(), shortLived);
        other.call("AppTryQuitShow", 0);
    }
    t.step();
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(DesktopSupportTest, QuitObjectsAreCounted) {
    // The returned object is discarded at once, yet the count stays at 1: it tells how many were
    // made, not how many are alive.
    HostBridge::create(DesktopSupport::kQuitClassName);
    EXPECT_EQ(DesktopHost::quitObjectsMade(), 1);
}

TEST(QuitAnswerText, ParsesTheCommandLineWords) {
    EXPECT_EQ(parseQuitAnswer("exit"), QuitAnswer::Exit);
    EXPECT_EQ(parseQuitAnswer("continue"), QuitAnswer::Continue);
    EXPECT_EQ(parseQuitAnswer("escape"), QuitAnswer::Escape);
    // The words are case-sensitive, and text that matches none gives no value rather than a
    // default answer, so the caller can tell bad input apart.
    EXPECT_EQ(parseQuitAnswer("Exit"), std::nullopt);
    EXPECT_EQ(parseQuitAnswer(""), std::nullopt);
}

} // namespace
