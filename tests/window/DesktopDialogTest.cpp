/*
 * Follows a dialog from the game's question to its answer by two routes: a system message box,
 * played here by a callback with a scripted answer, and the game's own overlay, drawn when that
 * callback returns nothing. Asking through the presenter only hands over the request; the answer
 * comes back in a later frame, so tests run frames between asking and checking. The first two
 * tests need no window: they check how a request's buttons are built and how they map to SDL's
 * button data.
 */
#include "WindowFixture.h"

#include "app/desktop/SdlMessageBox.h"
#include "app/frontend/FrontEndServices.h"
#include "app/overlay/DialogOverlay.h"
#include "app/overlay/DialogRequest.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"
#include "platform/host/DesktopHost.h"
#include "tests/window/SdlEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using app::desktop::SdlMessageBox;
using app::overlay::DialogRequest;
using window_tests::near;

namespace {

// SDL's button data with its text as a string: SDL keeps a char pointer, which == would compare by
// address rather than by content.
struct ShownButton {
    std::string text;
    int answer;
    Uint32 flags;
    friend bool operator==(const ShownButton&, const ShownButton&) = default;
};

std::vector<ShownButton> shown(const DialogRequest& request) {
    std::vector<ShownButton> result;
    for (const SDL_MessageBoxButtonData& b : SdlMessageBox::buttons(request)) {
        result.push_back({b.text, b.buttonid, b.flags});
    }
    return result;
}

// The flags are bits, so one button can carry both keys.
constexpr Uint32 kReturn = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
constexpr Uint32 kEscape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

TEST(DesktopDialogBoxTest, BoxButtonsCarryTheAnswersAndEscapeGivesTheDismissAnswer) {
    // Here the escape answer belongs to the ok button, so that button gets both key flags and no
    // Cancel is added.
    DialogRequest escapeIsAButton = DialogRequest::popup("t", "m", {"ok"});
    escapeIsAButton.escapeAnswer = DialogRequest::kYes;
    // The first button takes Return. When no button carries the escape answer, a Cancel with -1 is
    // added at the end. A pop-up's answers go by position, 1, -99 and 0, so a second text of
    // "cancel" answers -99 and stays distinct from the added Cancel.
    const struct {
        DialogRequest request;
        std::vector<ShownButton> buttons;
    } cases[] = {
        {DialogRequest::quit(0),
         {{"Exit", 1, kReturn}, {"Continue", 0, 0}, {"Cancel", -1, kEscape}}},
        {DialogRequest::popup("t", "m", {"ok"}), {{"ok", 1, kReturn}, {"Cancel", -1, kEscape}}},
        {DialogRequest::popup("t", "m", {"ok", "cancel", "later"}),
         {{"ok", 1, kReturn}, {"cancel", -99, 0}, {"later", 0, 0}, {"Cancel", -1, kEscape}}},
        {escapeIsAButton, {{"ok", 1, kReturn | kEscape}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(c.request), c.buttons) << c.request.message;
    }
}

TEST(DesktopDialogBoxTest, TextsBeyondThreeButtonsHaveNoAnswerAndAreLeftOut) {
    const DialogRequest request = DialogRequest::popup("t", "m", {"a", "b", "c", "d"});
    // Fatal on failure, since the next line indexes the third button.
    ASSERT_EQ(request.buttons.size(), 3u);
    EXPECT_EQ(request.buttons[2].text, "c");
}

class DesktopDialogTest : public window_tests::WindowFixture {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(frontEnd);
        services = std::make_unique<app::frontend::FrontEndServices>(
            t.world(), *frontEnd,
            app::frontend::FrontEndServices::Options{
                [this](const DialogRequest& request) -> std::optional<int> {
                    // Recorded before the failure check, so a request is listed even when the box
                    // then fails.
                    asked.push_back(request);
                    if (boxFails) {
                        return std::nullopt; // as where the system has no message box
                    }
                    return scripted;
                },
                {}});
        // The keys that reach the game rather than an overlay.
        t->pointer().setKeyHandler([this](engine::ControlKey key, bool) {
            gameKeys.push_back(key);
            return engine::KeyEvents{};
        });
    }

    void clickAt(engine::Vec2 windowPoint) {
        // Press and release are queued together; the frames that follow read them.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            window_tests::pushEvent(window_tests::mouseButtonEvent(
                frontEnd->window().id(), type, static_cast<int>(windowPoint.x),
                static_cast<int>(windowPoint.y)));
        }
    }

    void keyDown(SDL_Keycode key) {
        window_tests::pushEvent(window_tests::keyEvent(frontEnd->window().id(), SDL_KEYDOWN, key));
    }

    // The game's own dialog as drawn in a 360 x 640 window, whose points are its pixels.
    app::overlay::DialogOverlay::Layout drawnDialog() {
        // Valid only while a dialog is up, since shown() is dereferenced. Measuring with the
        // renderer's own text measure gives the rectangles that were drawn, so tests can click
        // them.
        return app::overlay::DialogOverlay::layout(*services->overlays().dialogs().shown(),
                                                   {360, 640}, frontEnd->renderer().textMeasure());
    }

    // The layout counts y down from the top as the window does, so the result can be clicked or
    // read as a pixel without converting.
    static engine::Vec2 middle(const engine::Rect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    platform::host::DialogPresenter& presenter() {
        return platform::host::DesktopHost::presenter();
    }

    // What the scripted box answers, unless boxFails is set.
    int scripted = 0;
    bool boxFails = false;
    std::vector<DialogRequest> asked;
    // Declared after the fields its box callback uses, so it is destroyed before them.
    std::unique_ptr<app::frontend::FrontEndServices> services;
    std::vector<engine::ControlKey> gameKeys;
};

TEST_F(DesktopDialogTest, AnswerReachesTheGameInTheNextFrame) {
    const struct {
        const char* name;
        int scriptedAnswer;
        bool quit;
    } cases[] = {{"popup", DialogRequest::kNo, false}, {"quit", 1, true}};
    for (const auto& c : cases) {
        scripted = c.scriptedAnswer;
        std::optional<int> answer;
        const auto record = [&](int a) { answer = a; };
        if (c.quit) {
            presenter().askQuit(0, record);
        } else {
            presenter().askPopup("Title", "Message", {"Yes", "No"}, record);
        }
        EXPECT_FALSE(answer) << c.name; // never inside the call
        ASSERT_TRUE(frontEnd->frame());
        // An empty optional equals no int, so an answer that did not arrive fails here too.
        EXPECT_EQ(answer, c.scriptedAnswer) << c.name;
    }
    // One request for each case: a question is put to the box once, in the order asked.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Title");
    EXPECT_EQ(asked[0].buttons.size(), 2u);
    EXPECT_EQ(asked[0].kind, DialogRequest::Kind::Popup);
    EXPECT_EQ(asked[1].kind, DialogRequest::Kind::Quit);
    EXPECT_EQ(asked[1].buttons.front().text, "Exit");
}

// The box takes the mouse: the button's release goes to it, never to the game.
TEST_F(DesktopDialogTest, GameLetsGoOfThePointerOnceADialogIsAnswered) {
    window_tests::pushEvent(
        window_tests::mouseButtonEvent(frontEnd->window().id(), SDL_MOUSEBUTTONDOWN, 100, 100));
    ASSERT_TRUE(frontEnd->frame());
    ASSERT_TRUE(t->pointer().held());
    // The answer itself does not matter here, only that the held press is dropped by the frame
    // that deals with the dialog.
    presenter().askQuit(0, [](int) {});
    ASSERT_TRUE(frontEnd->frame());
    EXPECT_FALSE(t->pointer().held());
}

// Repeats the panel fill of the game's own dialog and must change along with it.
constexpr engine::Color kPanel{0.95f, 0.95f, 0.97f, 1};

// Without a system box the game draws its own, and its answer takes the same way.
TEST_F(DesktopDialogTest, GameDrawsItsOwnDialogWhenTheSystemBoxFailsAndItsAnswerReachesTheGame) {
    boxFails = true;
    enum class Choice { Click, Escape, Enter };
    // button is an index into the drawn buttons and counts only for Click. Enter gives the first
    // button's answer, so Exit's 1. Escape on the quit dialog gives -1, which neither of its
    // buttons carries.
    const struct {
        const char* name;
        bool quit;
        Choice choice;
        size_t button; // clicked
        int answer;
    } cases[] = {
        {"quit, continue clicked", true, Choice::Click, 1, 0},
        {"quit, exit clicked", true, Choice::Click, 0, 1},
        {"quit, escape", true, Choice::Escape, 0, -1},
        {"quit, enter", true, Choice::Enter, 0, 1},
        {"pop-up, later clicked", false, Choice::Click, 2, DialogRequest::kLater},
        {"pop-up, no clicked", false, Choice::Click, 1, DialogRequest::kNo},
        {"pop-up, escape", false, Choice::Escape, 0, DialogRequest::kEscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<int> answer;
        const auto record = [&](int a) { answer = a; };
        if (c.quit) {
            presenter().askQuit(0, record);
        } else {
            presenter().askPopup("Rate us", "Do you like the game?", {"Yes", "No", "Later"},
                                 record);
        }
        // This frame tries the box, which fails, and draws the overlay instead; the answer stays
        // empty until there is input.
        runAndCapture(1);
        ASSERT_TRUE(services->overlays().dialogs().up());
        EXPECT_FALSE(answer);
        const auto layout = drawnDialog();
        // Only the request's own buttons are drawn: two for quit and three for the pop-up, without
        // the Cancel that the system box adds.
        ASSERT_EQ(layout.buttons.size(), c.quit ? 2u : 3u);
        EXPECT_TRUE(near(shot->pixel(static_cast<int>(layout.panel.x) + 3,
                                     static_cast<int>(middle(layout.panel).y)),
                         kPanel));
        EXPECT_FALSE(near(shot->pixel(5, 5), kPanel)); // the game around it is dimmed

        switch (c.choice) {
        case Choice::Click:
            clickAt(middle(layout.buttons[c.button]));
            break;
        case Choice::Escape:
            keyDown(SDLK_ESCAPE);
            break;
        case Choice::Enter:
            keyDown(SDLK_RETURN);
            break;
        }
        // Two frames, so that one can read the input and the next can pass the answer on.
        ASSERT_TRUE(frontEnd->frame());
        ASSERT_TRUE(frontEnd->frame());
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(services->overlays().dialogs().up());
        EXPECT_TRUE(gameKeys.empty()); // the dialog's key, not the game's
    }
}

TEST_F(DesktopDialogTest, OwnDialogTakesEveryPressAndLaterDialogsWaitTheirTurn) {
    boxFails = true;
    std::vector<int> answers;
    // Both are asked before a frame runs, so the second has to wait behind the first.
    presenter().askQuit(0, [&](int a) { answers.push_back(a); });
    presenter().askPopup("t", "m", {"ok"}, [&](int a) { answers.push_back(a); });
    runAndCapture(1);
    EXPECT_EQ(services->overlays().dialogs().shown()->kind, DialogRequest::Kind::Quit);

    clickAt({5, 5}); // outside the panel: nothing, and not the game's
    ASSERT_TRUE(frontEnd->frame());
    // Checked straight after the frame that reads the click, because wentDown would be over one
    // frame later.
    EXPECT_FALSE(t->pointer().held());
    EXPECT_FALSE(t->pointer().wentDown());
    ASSERT_TRUE(frontEnd->frame());
    EXPECT_TRUE(answers.empty());

    clickAt(middle(drawnDialog().buttons[1])); // continue
    ASSERT_TRUE(frontEnd->frame());
    ASSERT_TRUE(frontEnd->frame());
    // Continue answers 0. The pop-up has not been answered by the same click; it only comes up
    // now.
    EXPECT_EQ(answers, (std::vector<int>{0}));
    ASSERT_TRUE(services->overlays().dialogs().up());
    EXPECT_EQ(services->overlays().dialogs().shown()->kind, DialogRequest::Kind::Popup);
    // The layout is worked out again, as another dialog with other buttons is now shown.
    clickAt(middle(drawnDialog().buttons[0]));
    ASSERT_TRUE(frontEnd->frame());
    ASSERT_TRUE(frontEnd->frame());
    EXPECT_EQ(answers, (std::vector<int>{0, DialogRequest::kYes}));
    EXPECT_FALSE(services->overlays().dialogs().up());
}

TEST_F(DesktopDialogTest, HeadlessPresenterComesBackWhenTheServicesGo) {
    // Null while the services' presenter is installed; destroying the services puts the headless
    // one back.
    EXPECT_EQ(platform::host::DesktopHost::headless(), nullptr);
    services.reset();
    EXPECT_NE(platform::host::DesktopHost::headless(), nullptr);
}

} // namespace
