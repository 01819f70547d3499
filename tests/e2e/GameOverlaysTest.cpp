// The overlays every front end draws over the game, without a window: who gets the presses
// and keys, where the banners go, what is drawn in which order. A recording canvas stands
// for the backend's renderer.
#include "app/overlay/GameOverlays.h"
#include "app/overlay/OverlayDialogPresenter.h"
#include "engine/base/Clock.h"
#include "engine/render/OverlayCanvas.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/host/QuitAnswer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace ads = platform::ads;
using app::ControlKey;
using app::overlay::DialogRequest;
using app::overlay::GameOverlays;
using app::overlay::OverlayDialogPresenter;
using engine::Rect;
using engine::Vec2;

constexpr engine::Color kAdBackground{0.12f, 0.16f, 0.3f, 1};
constexpr engine::Color kBannerFill{0.96f, 0.95f, 0.86f, 1};
constexpr engine::Color kPanel{0.95f, 0.95f, 0.97f, 1};
constexpr engine::Color kToastBand{0.1f, 0.1f, 0.1f, 0.85f};

// Every fill and label, in drawing order; a text is half its size wide per character.
class RecordingCanvas : public engine::OverlayCanvas {
public:
    struct Fill {
        Rect rect;
        engine::Color color;
    };

    void fillRect(const Rect& rect, engine::Color color) override {
        fills.push_back({rect, color});
    }
    void outlineRect(const Rect&, engine::Color) override {}
    void drawLabel(std::string_view text, Vec2, const engine::TextStyle&) override {
        labels.emplace_back(text);
    }
    engine::GuiTextFit::Measure textMeasure() override {
        return [](std::string_view line, float size) {
            return static_cast<float>(line.size()) * size / 2;
        };
    }

    // Where the first fill of that colour went, in drawing order; -1 when none.
    int indexOf(engine::Color color) const {
        for (size_t i = 0; i < fills.size(); ++i) {
            if (fills[i].color == color) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<Fill> fills;
    std::vector<std::string> labels;
};

Vec2 middle(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A 360 x 640 drawable area with the game's 9:16 screen: drawable points are game-area
// points while no banner shows.
class GameOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads::AdsSdk::initialize("app");
        ads::UnitPolicy stays;
        stays.closeAfter.reset(); // the player closes shown ads
        ads::AdNetwork::setDefaultPolicy(stays);
    }

    engine::Letterbox layout() { return GameOverlays::layout(t->identity().screen, 360, 640); }
    static float now() { return engine::Clock::time(); }

    // Draws a frame's overlays on a fresh canvas.
    RecordingCanvas draw() {
        RecordingCanvas canvas;
        const engine::Letterbox box = layout();
        overlays.drawOverlay(canvas, box, now());
        GameOverlays::drawOnWindow(canvas, box);
        return canvas;
    }

    testing_support::TestWorld t;
    GameOverlays overlays;
    OverlayDialogPresenter presenter{nullptr, overlays.dialogs(), overlays.toasts()};
};

// Without an `ask` every dialog is the game's own, and its answer waits for the next frame.
TEST_F(GameOverlaysTest, DialogTakesEveryPressAndKeyAndAnswersByItsButtonsEnterAndEscape) {
    enum class Choice { Button, Enter, Escape };
    const struct {
        const char* name;
        Choice choice;
        size_t button;
        int answer;
    } cases[] = {
        {"exit clicked", Choice::Button, 0, static_cast<int>(platform::host::QuitAnswer::Exit)},
        {"continue clicked", Choice::Button, 1,
         static_cast<int>(platform::host::QuitAnswer::Continue)},
        {"enter", Choice::Enter, 0, static_cast<int>(platform::host::QuitAnswer::Exit)},
        {"escape", Choice::Escape, 0, static_cast<int>(platform::host::QuitAnswer::Escape)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<int> answer;
        presenter.askQuit(0, [&](int a) { answer = a; });
        EXPECT_TRUE(overlays.update(now())); // the game lets go of what it held
        EXPECT_FALSE(overlays.update(now()));
        EXPECT_TRUE(overlays.covering());
        const RecordingCanvas canvas = draw();
        ASSERT_NE(canvas.indexOf(kPanel), -1);
        const auto* drawn = overlays.dialogs().drawn();
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->buttons.size(), 2u);

        const engine::Letterbox box = layout();
        EXPECT_TRUE(overlays.press({5, 5}, box, now())); // beside the panel: nothing
        EXPECT_TRUE(overlays.key(ControlKey::Space));    // no answer either
        EXPECT_TRUE(overlays.dialogs().up());
        switch (c.choice) {
        case Choice::Button:
            EXPECT_TRUE(overlays.press(middle(drawn->buttons[c.button]), box, now()));
            break;
        case Choice::Enter:
            EXPECT_TRUE(overlays.key(ControlKey::Enter));
            break;
        case Choice::Escape:
            EXPECT_TRUE(overlays.key(ControlKey::Escape));
            break;
        }
        EXPECT_FALSE(overlays.dialogs().up());
        EXPECT_FALSE(overlays.covering());
        EXPECT_FALSE(answer); // never inside the press
        t.step();
        EXPECT_EQ(answer, c.answer);
    }
}

TEST_F(GameOverlaysTest, DialogsAskedMeanwhileWaitTheirTurn) {
    std::vector<int> answers;
    presenter.askQuit(0, [&](int a) { answers.push_back(a); });
    presenter.askPopup("Rate us", "Do you like the game?", {"Yes", "No", "Later"},
                       [&](int a) { answers.push_back(a); });
    EXPECT_TRUE(overlays.update(now()));
    draw();
    EXPECT_EQ(overlays.dialogs().shown()->kind, DialogRequest::Kind::Quit);
    EXPECT_TRUE(overlays.key(ControlKey::Escape));
    EXPECT_TRUE(overlays.update(now())); // the next one came up
    const RecordingCanvas canvas = draw();
    EXPECT_EQ(overlays.dialogs().drawn()->buttons.size(), 3u);
    EXPECT_NE(std::find(canvas.labels.begin(), canvas.labels.end(), "Later"), canvas.labels.end());
    EXPECT_TRUE(overlays.press(middle(overlays.dialogs().drawn()->buttons[2]), layout(), now()));
    t.step();
    EXPECT_EQ(answers, (std::vector<int>{-1, DialogRequest::kLater}));
}

TEST_F(GameOverlaysTest, InterstitialTakesEveryPressAndKeyUntilItsCloseButton) {
    ads::InterstitialAd ad("inter");
    int closed = 0, left = 0;
    ad.onAdClosed.connect([&] { ++closed; });
    ad.onAdLeavingApplication.connect([&] { ++left; });
    ad.loadAd(ads::AdRequest::Builder().build());
    t.step(2);
    ASSERT_TRUE(ad.isLoaded());
    EXPECT_FALSE(overlays.covering());
    EXPECT_FALSE(overlays.key(ControlKey::Enter)); // the game's
    ad.show();
    t.step(2);
    ASSERT_EQ(ads::AdNetwork::shownAd(), &ad);
    EXPECT_TRUE(overlays.update(now()));
    EXPECT_TRUE(overlays.covering());
    EXPECT_TRUE(overlays.key(ControlKey::Escape));
    EXPECT_EQ(draw().indexOf(kAdBackground), 0); // over the whole game area, first

    const engine::Letterbox box = layout();
    EXPECT_TRUE(overlays.press({180, 400}, box, now())); // the ad's body
    t.step(2);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(ads::AdNetwork::shownAd(), &ad);
    const Rect close = app::overlay::AdOverlay::closeButton({360, 640});
    EXPECT_TRUE(overlays.press(middle(close), box, now()));
    t.step(2);
    EXPECT_EQ(ads::AdNetwork::shownAd(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlays.covering());
    EXPECT_EQ(draw().indexOf(kAdBackground), -1);
}

// 640 pixels at density 2 are 320 dp: a smart banner is 32 dp, a 64 pixel strip.
TEST_F(GameOverlaysTest, BannerTakesAStripOfItsOwnAndThePressesOnIt) {
    const struct {
        ads::AdPosition position;
        float bannerY, gameTop; // drawable rows inside the banner and at the game area's top
    } cases[] = {
        {ads::AdPosition::Bottom, 610, 0},
        {ads::AdPosition::TopRight, 30, 64},
    };
    for (const auto& c : cases) {
        ads::BannerView banner("banner", ads::BannerSize::Smart, c.position);
        int left = 0;
        banner.onAdLeavingApplication.connect([&] { ++left; });
        banner.loadAd(ads::AdRequest::Builder().build());
        banner.show();
        t.step(2);
        const engine::Letterbox box = layout();
        EXPECT_EQ(box.area(), (Rect{18, c.gameTop, 324, 576}));
        const Rect drawnAt = app::overlay::AdOverlay::bannerRect(banner, box);
        EXPECT_TRUE(drawnAt.contains({drawnAt.x + 1, c.bannerY}));
        const RecordingCanvas canvas = draw();
        ASSERT_NE(canvas.indexOf(kBannerFill), -1);
        EXPECT_EQ(canvas.fills[static_cast<size_t>(canvas.indexOf(kBannerFill))].rect, drawnAt);

        EXPECT_TRUE(overlays.press({drawnAt.x + 1, c.bannerY}, box, now()));
        EXPECT_FALSE(overlays.press({180, c.gameTop + 3}, box, now())); // the game's
        EXPECT_FALSE(overlays.covering());
        t.step(2);
        EXPECT_EQ(left, 1);
        banner.destroy();
        EXPECT_EQ(layout().area(), (Rect{0, 0, 360, 640}));
    }
}

// At fractional densities a banner is a fraction of a pixel shorter than its whole-pixel
// strip (1080 x 2340 at 2.625: 90 dp are 236.25 pixels, the strip 237); every row of the
// strip is still the banner's, and no press outside the game area is the game's.
TEST_F(GameOverlaysTest, EveryPointOfABannersStripIsTheBannersAndNoneOutsideTheGameIsTheGames) {
    const struct {
        int width, height;
        float density;
        ads::AdPosition position;
        float strip; // its height in pixels
    } cases[] = {
        {1080, 2340, 2.625f, ads::AdPosition::Top, 237},    // 236.25 rounded up
        {1080, 2340, 2.625f, ads::AdPosition::Bottom, 237}, //
        {1080, 2340, 2.75f, ads::AdPosition::TopLeft, 248}, // 247.5
        {1440, 3120, 3.5f, ads::AdPosition::Bottom, 315},   // whole: nothing to round
        {1080, 1920, 1.75f, ads::AdPosition::Top, 158},     // 157.5
        {1080, 1800, 2.625f, ads::AdPosition::Bottom, 132}, // 50 dp: 131.25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.density));
        ads::AdNetwork::setScreenDensity(c.density);
        ads::BannerView banner("banner", ads::BannerSize::Smart, c.position);
        int left = 0;
        banner.onAdLeavingApplication.connect([&] { ++left; });
        banner.loadAd(ads::AdRequest::Builder().build());
        banner.show();
        t.step(2);
        const engine::Letterbox box = GameOverlays::layout(t->identity().screen, c.width, c.height);
        const bool top = c.position != ads::AdPosition::Bottom;
        const Rect strip = box.strip(top);
        EXPECT_EQ(strip.height, c.strip);
        EXPECT_EQ(app::overlay::AdOverlay::bannerRect(banner, box), strip);

        const Rect area = box.area();
        const float innerEdge = top ? strip.height - 0.1f : strip.y + 0.1f;
        const float aboveArea = top ? area.y - 0.1f : area.y + area.height + 0.1f;
        const float insideArea = top ? area.y + 0.1f : area.y + area.height - 0.1f;
        EXPECT_TRUE(overlays.press({area.x + 1, innerEdge}, box, now())); // the banner's
        EXPECT_TRUE(overlays.press({area.x + 1, aboveArea}, box, now())); // a bar's or the banner's
        EXPECT_FALSE(overlays.press({area.x + 1, insideArea}, box, now()));
        t.step(2);
        EXPECT_EQ(left, strip.contains({area.x + 1, aboveArea}) ? 2 : 1);

        // A drag that leaves the game area reaches the game at the area's edge.
        const Vec2 held = box.insideScreen(box.toScreen({-5, innerEdge}));
        EXPECT_EQ(held.x, 0);
        EXPECT_EQ(held.y, top ? area.height : 0);
        banner.destroy();
    }
    ads::AdNetwork::setScreenDensity(2);
}

// A bar beside the game area is no more the game's than a strip.
TEST_F(GameOverlaysTest, PressesInTheBarsBesideTheGameAreNotTheGames) {
    const engine::Letterbox box = GameOverlays::layout(t->identity().screen, 400, 640);
    ASSERT_EQ(box.area(), (Rect{20, 0, 360, 640}));
    for (const Vec2 point : {Vec2{19.9f, 320}, Vec2{380.1f, 320}, Vec2{0, 0}}) {
        EXPECT_TRUE(overlays.press(point, box, now())) << point.x << ", " << point.y;
    }
    for (const Vec2 point : {Vec2{20, 320}, Vec2{380, 0}, Vec2{200, 640}}) {
        EXPECT_FALSE(overlays.press(point, box, now())) << point.x << ", " << point.y;
    }
}

TEST_F(GameOverlaysTest, DialogIsDrawnOverTheToastAndTheToastOverTheAd) {
    ads::InterstitialAd ad("inter");
    ad.loadAd(ads::AdRequest::Builder().build());
    t.step(2);
    ad.show();
    t.step(2);
    presenter.showToast(0, "Saved!");
    presenter.askQuit(0, [](int) {});
    overlays.update(now());
    const RecordingCanvas canvas = draw();
    const int adAt = canvas.indexOf(kAdBackground);
    const int toastAt = canvas.indexOf(kToastBand);
    const int panelAt = canvas.indexOf(kPanel);
    ASSERT_NE(adAt, -1);
    EXPECT_LT(adAt, toastAt);
    EXPECT_LT(toastAt, panelAt);
    EXPECT_TRUE(overlays.key(ControlKey::Escape)); // the dialog's, before the ad's
    EXPECT_FALSE(overlays.dialogs().up());
    EXPECT_TRUE(overlays.covering()); // the ad is still up
}

} // namespace
