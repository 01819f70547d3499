#include "WindowFixture.h"

#include "app/desktop/DesktopServices.h"
#include "app/desktop/DialogRequest.h"
#include "app/desktop/SdlMessageBox.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "platform/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using app::desktop::DialogRequest;
using app::desktop::SdlMessageBox;

namespace {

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

constexpr Uint32 kReturn = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
constexpr Uint32 kEscape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

TEST(DesktopDialogBoxTest, BoxButtonsCarryTheAnswersAndEscapeGivesTheDismissAnswer) {
    DialogRequest escapeIsAButton = DialogRequest::popup("t", "m", {"ok"});
    escapeIsAButton.escapeAnswer = DialogRequest::kYes;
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
    ASSERT_EQ(request.buttons.size(), 3u);
    EXPECT_EQ(request.buttons[2].text, "c");
}

class DesktopDialogTest : public window_tests::WindowFixture {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(app);
        services = std::make_unique<app::desktop::DesktopServices>(
            t.world(), *app, [this](const DialogRequest& request) {
                asked.push_back(request);
                return scripted;
            });
    }

    platform::host::DialogPresenter& presenter() {
        return platform::host::DesktopHost::presenter();
    }

    int scripted = 0;
    std::vector<DialogRequest> asked;
    std::unique_ptr<app::desktop::DesktopServices> services;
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
        ASSERT_TRUE(app->frame());
        EXPECT_EQ(answer, c.scriptedAnswer) << c.name;
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Title");
    EXPECT_EQ(asked[0].buttons.size(), 2u);
    EXPECT_EQ(asked[0].kind, DialogRequest::Kind::Popup);
    EXPECT_EQ(asked[1].kind, DialogRequest::Kind::Quit);
    EXPECT_EQ(asked[1].buttons.front().text, "Exit");
}

// The box takes the mouse: the button's release goes to it, never to the game.
TEST_F(DesktopDialogTest, GameLetsGoOfThePointerOnceADialogIsAnswered) {
    SDL_Event down{};
    down.button = {SDL_MOUSEBUTTONDOWN,
                   0,
                   app->window().id(),
                   0,
                   SDL_BUTTON_LEFT,
                   SDL_PRESSED,
                   1,
                   0,
                   100,
                   100};
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_TRUE(app->frame());
    ASSERT_TRUE(t->pointer().held());
    presenter().askQuit(0, [](int) {});
    ASSERT_TRUE(app->frame());
    EXPECT_FALSE(t->pointer().held());
}

TEST_F(DesktopDialogTest, HeadlessPresenterComesBackWhenTheServicesGo) {
    EXPECT_EQ(platform::host::DesktopHost::headless(), nullptr);
    services.reset();
    EXPECT_NE(platform::host::DesktopHost::headless(), nullptr);
}

} // namespace
