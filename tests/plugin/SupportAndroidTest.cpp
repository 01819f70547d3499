/*
 * Checks the Android support object against a simulated host whose dialogs are answered by a
 * headless presenter. A test sets the answer it wants, calls the support object and then steps the
 * world, because pop-up and quit answers arrive with a later frame. Pop-up callbacks serve one
 * answer, while the quit callback stays in place.
 */
#include "plugin/adsonly/SupportAndroid.h"

#include "engine/app/Screen.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PellixSDKOnlyAdmob::Android::SupportAndroid;
using platform::host::DesktopHost;
using platform::host::HeadlessDialogPresenter;
using platform::host::HostError;
using platform::host::QuitAnswer;

class SupportAndroidTest : public ::testing::Test {
protected:
    // The presenter belongs to the host; the dereference needs one to be set up, which holds while
    // m_world lives.
    HeadlessDialogPresenter& Dialogs() { return *DesktopHost::headless(); }
    // A pop-up callback that records "params/button".
    PellixPlugin::Platforms::OnPopupsShow Recorder(std::string _tag) {
        // The tag is copied into the callback and tells apart which of several pop-ups was
        // answered: tag "a", empty params and button 0 give "a:/0".
        return [this, _tag](const std::string& _params, int _butClick) {
            m_popups.push_back(_tag + ":" + _params + "/" + std::to_string(_butClick));
        };
    }

    // Declared before m_support so that it is built first and destroyed last; SupportAndroid
    // already reaches the host in its constructor.
    testing_support::TestWorld m_world;
    SupportAndroid m_support;
    std::vector<std::string> m_popups;
};

TEST_F(SupportAndroidTest, MakesTheHostSupportObjectAroundItself) {
    EXPECT_EQ(m_support.mc_support.className(), SupportAndroid::kSupportClass);
    EXPECT_EQ(m_support.interfaceName(), SupportAndroid::kSupportInterface);
    m_world->screen().setSize(1280, 400);
    EXPECT_EQ(m_support.GetBannerHeight(), 400);
}

TEST_F(SupportAndroidTest, ToastGoesToTheHostSide) {
    m_support.ToastShow(1, "hello");
    ASSERT_EQ(Dialogs().toasts().size(), 1u);
    EXPECT_EQ(Dialogs().toasts()[0].message, "hello");
}

TEST_F(SupportAndroidTest, PopupAnswerComesLaterOnceWithAnEmptyParamsText) {
    Dialogs().setPopupButton(0);
    m_support.PopupsShow(Recorder("a"), "params", "title", "mess", "yes", "no", "later");
    EXPECT_TRUE(m_popups.empty());
    EXPECT_EQ(Dialogs().popups().at(0).buttons, (std::vector<std::string>{"yes", "no", "later"}));

    m_world.step();
    // The "params" text given to PopupsShow does not come back; the callback gets an empty one.
    EXPECT_EQ(m_popups, std::vector<std::string>{"a:/0"});
    // The callback was used up by the first answer, so a second one is ignored.
    m_support.OnPopupsShow(1);
    EXPECT_EQ(m_popups.size(), 1u);
}

// One callback is held at a time. Two pop-ups asked for before any frame runs leave the second
// callback, and it is called once.
TEST_F(SupportAndroidTest, ANewPopupReplacesThePendingCallback) {
    m_support.PopupsShow(Recorder("first"), "", "t", "m", "ok");
    m_support.PopupsShow(Recorder("second"), "", "t", "m", "ok", "cancel");
    m_world.step();
    EXPECT_EQ(m_popups, std::vector<std::string>{"second:/1"});
}

TEST_F(SupportAndroidTest, AnswerWithoutAPopupDoesNothing) {
    m_support.OnPopupsShow(1);
    EXPECT_TRUE(m_popups.empty());
}

// Unlike a pop-up callback, this one is set once and serves both dialogs: Continue arrives as 0
// and Escape as -1, each after its own step.
TEST_F(SupportAndroidTest, QuitCallbackGetsEveryLaterAnswer) {
    std::vector<int> answers;
    m_support.SetCallback([&](int _answer) { answers.push_back(_answer); });
    Dialogs().setQuitAnswer(QuitAnswer::Continue);
    m_support.AppTryQuit(4);
    EXPECT_TRUE(answers.empty());
    m_world.step();
    Dialogs().setQuitAnswer(QuitAnswer::Escape);
    m_support.AppTryQuit(4);
    m_world.step();
    EXPECT_EQ(answers, (std::vector<int>{0, -1}));
    EXPECT_EQ(Dialogs().quitDialogs(), (std::vector<int>{4, 4}));
}

TEST_F(SupportAndroidTest, UnknownCallbackFromTheHostSideRaises) {
    EXPECT_THROW(m_support.invoke("OnSomethingElse", {}), HostError);
    // An empty argument list raises the same error as an unexpected name.
    EXPECT_THROW(m_support.invoke("OnAppTryQuit", {}), HostError);
}

// Uses no fixture, because the fixture would construct its own SupportAndroid before the test body
// could replace the host class with a bare one.
TEST(SupportAndroidHost, WithoutTheHostLibraryConstructionRaises) {
    testing_support::TestWorld world;
    platform::host::HostBridge::registerClass(
        platform::host::HostClass(SupportAndroid::kSupportClass));
    EXPECT_THROW(SupportAndroid{}, HostError);
}

} // namespace
