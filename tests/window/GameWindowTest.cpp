// The whole game in a real window: the garage, the level map and a race are drawn with
// the colours of their objects where the camera shows them, a click pushed through SDL's
// event queue presses play, and the sound runs on SDL's dummy driver.
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/overlay/AdOverlay.h"
#include "content/scene/SceneNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/backends/sdl/SdlApp.h"
#include "engine/backends/sdl/SdlImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/storage/FileBytes.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropPart.h"
#include "game/race/C_GameRoad.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPolicy.h"
#include "platform/ads/BannerView.h"
#include "tests/window/SdlEvents.h"
#include "tests/window/WindowFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>

using app::Options;

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using window_tests::near;
namespace names = content::names;

namespace {

// Frames a screen switch or a start-up may take (about 15 s at 60 frames per second).
constexpr int kSettleFrames = 900;
// The open tile's panel: orange until its level is won.
constexpr Color kOpenPanel{1.0f, 0.61f, 0.0f, 1};
// On the panel's foot between two of its stars, clear of the tile's button.
constexpr Vec3 kPanelFoot{0.0325f, -0.1f, 0};
// On the road surface just right of the centre line, between the two lanes.
constexpr float kBetweenLanes = 0.06f; // of the road's width from its middle
// A drawn game frame holds far more colours than a blank or a cleared one.
constexpr size_t kManyColours = 100;
// Inside the crystal's lower right facet, away from the point where its facets meet.
constexpr Vec3 kCrystalFacet{0.019f, -0.016f, 0};
// Captures tried for a frame that shows the wanted scene.
constexpr int kCaptureAttempts = 20;

class GameWindowTest : public testing::Test {
protected:
    // A seeded window run in a data folder of its own, its start-up done.
    // `fresh`: in an empty data folder; else on the folder of the last run (a restart).
    void start(bool autopilot = false, const char* ads = "nofill",
               std::optional<std::pair<int, int>> windowSize = std::nullopt, bool fresh = true) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("crystalroad-window-" + std::to_string(::getpid()) + "-" +
                     std::to_string(std::hash<std::string>{}(test->name())));
        m_session.reset(); // a run before ends (and saves) before the new one starts
        if (fresh) {
            std::filesystem::remove_all(m_dataDir);
        }
        Options options;
        options.seed = 12345;
        options.dataDir = m_dataDir;
        options.ads = platform::ads::parsePolicy(ads); // by default no ad shows
        options.windowSize = windowSize;
        options.frames = 1; // run(): a frame and a shot
        options.screenshot = m_dataDir / "shot.png";
        options.autopilot = autopilot;
        m_session = std::make_unique<GameSession>(options, m_out, m_err);
        ASSERT_TRUE(m_session->windowed())
            << "the window tests need a display (run them under xvfb-run): " << m_err.str();
        ASSERT_TRUE(settle());
    }

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start()); }

    void TearDown() override {
        m_session.reset();
        std::filesystem::remove_all(m_dataDir);
    }

    engine::World& world() { return m_session->world(); }

    bool stepUntil(const std::function<bool()>& condition, int frames = kSettleFrames) {
        for (int i = 0; i < frames && !condition(); ++i) {
            if (!m_session->frame()) {
                return false;
            }
        }
        return condition();
    }

    void step(int frames) {
        stepUntil([] { return false; }, frames);
    }

    // Start-up done, no screen switch and no change of the garage's car under way.
    static bool settled() {
        const C_Core* core = C_Core::mc_this;
        return core && C_Core::mc_scenaActive && core->mc_fader &&
               !core->mc_fader->gameObject().activeInHierarchy() && !C_Menu_Cars::m_isCarShow;
    }

    bool settle() {
        step(1); // a press starts the fader in the frame it acts
        return stepUntil(settled);
    }

    // One more frame, then what the window shows, read back from the screenshot file.
    void capture() {
        ASSERT_EQ(m_session->run(), 0) << m_err.str();
        const auto bytes = engine::FileBytes::read(m_dataDir / "shot.png");
        ASSERT_TRUE(bytes);
        m_shot = engine::sdl::SdlImageCodec::decodePng(*bytes);
        ASSERT_TRUE(m_shot);
        m_box = m_session->app()->letterbox();
    }

    // Where the main camera shows a world point, in drawable pixels (origin top left).
    Vec2 drawablePoint(Vec3 world) const {
        const Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
        const Vec2 area = m_box.toArea({screen.x, screen.y});
        return {static_cast<float>(m_box.x()) + area.x, static_cast<float>(m_box.y()) + area.y};
    }

    Color colorAt(Vec3 world) const {
        const Vec2 p = drawablePoint(world);
        return m_shot->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    bool inView(Vec3 world) const {
        const Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
        return screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(m_box.width()) &&
               screen.y < static_cast<float>(m_box.height());
    }

    // The sprite's own pixels, tinted, around a point of it (object units, unscaled): as
    // far around as one screen pixel reaches into the picture, and one more.
    std::vector<Color> spriteColours(const engine::SpriteRenderer& renderer, Vec3 local) const {
        const engine::Sprite& sprite = *renderer.sprite();
        const float px =
            sprite.rect.x + sprite.pivot.x * sprite.rect.width + local.x * sprite.pixelsPerUnit;
        const float py = sprite.rect.y + (1 - sprite.pivot.y) * sprite.rect.height -
                         local.y * sprite.pixelsPerUnit;
        const Vec2 at = drawablePoint(renderer.transform().transformPoint(local));
        const Vec2 next = drawablePoint(renderer.transform().transformPoint(
            {local.x + 1 / sprite.pixelsPerUnit, local.y, local.z}));
        const float screenPixelsPerTexel = std::hypot(next.x - at.x, next.y - at.y);
        const int reach = 1 + static_cast<int>(std::ceil(1 / std::max(screenPixelsPerTexel, 0.1f)));
        const Color tint = renderer.color();
        std::vector<Color> colours;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const Color c = sprite.image->pixel(static_cast<int>(px) + dx,
                                                    static_cast<int>(py) + dy); // clear outside
                if (c.a > 0.99f) {
                    colours.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, 1});
                }
            }
        }
        return colours;
    }

    // Pictures are filtered when scaled, so a pixel on an edge mixes two of the colours.
    static testing::AssertionResult nearAny(Color actual, const std::vector<Color>& expected,
                                            float tolerance = 0.03f) {
        for (const Color& a : expected) {
            for (const Color& b : expected) {
                if (near(actual, closestMix(actual, a, b), tolerance)) {
                    return testing::AssertionSuccess();
                }
            }
        }
        return testing::AssertionFailure()
               << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
               << ") is no mix of the " << expected.size() << " expected colours";
    }

    // The mix of a and b nearest to the colour.
    static Color closestMix(Color colour, Color a, Color b) {
        const float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b;
        const float length = dr * dr + dg * dg + db * db;
        const float t = length > 0 ? std::clamp(((colour.r - a.r) * dr + (colour.g - a.g) * dg +
                                                 (colour.b - a.b) * db) /
                                                    length,
                                                0.0f, 1.0f)
                                   : 0.0f;
        return {a.r + t * dr, a.g + t * dg, a.b + t * db, 1};
    }

    // The sprite is drawn with its own colours at that point of it.
    testing::AssertionResult showsSprite(const engine::SpriteRenderer& renderer,
                                         Vec3 local = {}) const {
        const Vec3 world = renderer.transform().transformPoint(local);
        if (!inView(world)) {
            return testing::AssertionFailure() << renderer.gameObject().name() << " is out of view";
        }
        return nearAny(colorAt(world), spriteColours(renderer, local));
    }

    size_t distinctColours() const {
        std::set<uint32_t> colours;
        const auto& bytes = m_shot->pixels();
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            colours.insert(static_cast<uint32_t>(bytes[i]) << 16 |
                           static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2]);
        }
        return colours.size();
    }

    // A left click through SDL's event queue at the window point showing the collider's
    // centre: down in one frame, up in the next.
    void click(std::string_view name) {
        const engine::GameObject* object = world().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* collider = object->getComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr) << name;
        SDL_Window* window = m_session->app()->window().handle();
        const Vec2 drawable = drawablePoint(collider->worldCenter());
        int pointsWide = 0;
        int pointsHigh = 0;
        SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
        const int x = static_cast<int>(drawable.x * static_cast<float>(pointsWide) /
                                       static_cast<float>(m_shot->width()));
        const int y = static_cast<int>(drawable.y * static_cast<float>(pointsHigh) /
                                       static_cast<float>(m_shot->height()));
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_WarpMouseInWindow(window, x, y);
            window_tests::pushEvent(
                window_tests::mouseButtonEvent(SDL_GetWindowID(window), type, x, y));
            ASSERT_TRUE(m_session->frame());
        }
    }

    // Clicks the named object and waits for the screen switch it may start.
    void press(std::string_view name) {
        ASSERT_NO_FATAL_FAILURE(capture()); // the layout the click is placed with
        ASSERT_NO_FATAL_FAILURE(click(name));
        step(12); // the press animation
        ASSERT_TRUE(settle());
    }

    // The crystals shown on bot cars in the middle of the view, away from the panels.
    std::vector<const engine::SpriteRenderer*> crystalsInView() const {
        std::vector<const engine::SpriteRenderer*> crystals;
        const float height = static_cast<float>(m_box.height());
        for (const auto& object : m_session->world().objects()) {
            const auto* part = object->getComponent<C_GameDropPart>();
            const engine::SpriteRenderer* crystal = part ? part->mh_spRenCristal : nullptr;
            if (!crystal || !crystal->gameObject().activeInHierarchy()) {
                continue;
            }
            const Vec3 at = crystal->transform().position();
            const Vec3 screen = engine::Camera::main()->worldToScreenPoint(at);
            if (inView(at) && screen.y > 0.25f * height && screen.y < 0.75f * height) {
                crystals.push_back(crystal);
            }
        }
        return crystals;
    }

    const C_LevelItem& firstTile() {
        const engine::GameObject* object = world().find(names::levelTile(0));
        EXPECT_NE(object, nullptr);
        return *object->getComponent<C_LevelItem>();
    }

    std::filesystem::path m_dataDir;
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::unique_ptr<GameSession> m_session;
    std::shared_ptr<const engine::Image> m_shot;
    engine::Letterbox m_box;
};

TEST_F(GameWindowTest, GarageIsDrawnWithItsPlayButton) {
    ASSERT_EQ(C_Core::mc_scenaActive, C_Menu::mc_this);
    ASSERT_NO_FATAL_FAILURE(capture());
    EXPECT_GT(distinctColours(), kManyColours);
    const engine::GameObject* play = world().find(names::kButPlay);
    ASSERT_NE(play, nullptr);
    const auto* button = play->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(showsSprite(*button, {0, 0.05f, 0}));
}

TEST_F(GameWindowTest, ClickOnPlayThroughSdlEventsOpensTheLevelMap) {
    ASSERT_NO_FATAL_FAILURE(press(names::kButPlay));
    EXPECT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
}

TEST_F(GameWindowTest, LevelMapShowsTheFirstTileOnItsOrangePanel) {
    ASSERT_NO_FATAL_FAILURE(press(names::kButPlay));
    ASSERT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
    ASSERT_NO_FATAL_FAILURE(capture());
    EXPECT_GT(distinctColours(), kManyColours);
    const engine::SpriteRenderer& panel = *firstTile().mh_panel;
    EXPECT_TRUE(near(colorAt(panel.transform().transformPoint(kPanelFoot)), kOpenPanel, 0.05f));
    EXPECT_TRUE(showsSprite(panel, kPanelFoot));
}

// The autopilot plays: it opens the first level and drives the race.
class GameWindowRaceTest : public GameWindowTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(true)); }

    static bool racing() { return C_Game::me_statusGame == C_Enums::StatusGame::pull; }

    // A captured frame of the race under way with crystals in view.
    void captureCrystalsInRace() {
        const auto wanted = [this] { return racing() && !crystalsInView().empty(); };
        for (int attempt = 0; attempt < kCaptureAttempts; ++attempt) {
            ASSERT_TRUE(stepUntil(wanted));
            ASSERT_NO_FATAL_FAILURE(capture());
            if (wanted()) {
                return;
            }
        }
        FAIL() << "no frame of the race showed crystals";
    }
};

TEST_F(GameWindowRaceTest, RaceShowsTheRoadThePlayerCarAndTheCrystalsInView) {
    ASSERT_TRUE(stepUntil([] { return racing(); }));
    ASSERT_EQ(C_Core::mc_scenaActive, C_Game::mc_this);
    ASSERT_NO_FATAL_FAILURE(capture()); // the layout the crystals are looked for in
    ASSERT_NO_FATAL_FAILURE(captureCrystalsInRace());
    EXPECT_GT(distinctColours(), kManyColours);

    // The road: its texture's colours on the column between the lanes.
    const engine::MeshRenderer& road = *C_GameRoad::mc_this->mh_render;
    const engine::Image& texture = *road.material().image;
    const engine::Transform& surface = road.transform();
    const Vec3 centre = surface.position();
    const Vec3 view = engine::Camera::main()->transform().position();
    const Vec3 onRoad{centre.x + kBetweenLanes * surface.localScale().x, view.y + 0.3f, centre.z};
    const int column =
        static_cast<int>((0.5f + kBetweenLanes) * static_cast<float>(texture.width()));
    std::vector<Color> asphalt;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = column - 1; x <= column + 1; ++x) {
            asphalt.push_back(texture.pixel(x, y));
        }
    }
    EXPECT_TRUE(nearAny(colorAt(onRoad), asphalt));

    // The player's car in its own colours.
    const engine::SpriteRenderer* car = nullptr;
    for (const engine::GameObject* model : C_GameCar::mc_this->mh_cars) {
        if (model->activeInHierarchy()) {
            car = model->getComponentInChildren<engine::SpriteRenderer>();
        }
    }
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(showsSprite(*car));

    // Every crystal on a bot car well inside the view, in its colour.
    const std::vector<const engine::SpriteRenderer*> crystals = crystalsInView();
    ASSERT_FALSE(crystals.empty());
    for (const engine::SpriteRenderer* crystal : crystals) {
        EXPECT_TRUE(showsSprite(*crystal, kCrystalFacet)) << crystal->gameObject().name();
    }
}

// The garage with the ad network filling banners: the bottom banner takes a strip of its
// own, so the play button lies wholly in the game area, clear of it, and takes the click.
class GameWindowBannerTest : public GameWindowTest {
protected:
    void SetUp() override {}

    // Where the collider shows on screen, in drawable pixels.
    Rect onScreen(std::string_view name) {
        const auto* collider = world().find(name)->getComponent<engine::BoxCollider>();
        const Vec3 centre = collider->worldCenter();
        const Vec3 half = collider->worldSize() * 0.5f;
        const Vec2 a = drawablePoint({centre.x - half.x, centre.y + half.y, centre.z});
        const Vec2 b = drawablePoint({centre.x + half.x, centre.y - half.y, centre.z});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    // Where the sprite shows on screen, in drawable pixels.
    Rect onScreen(const engine::SpriteRenderer& renderer) const {
        const engine::Sprite& sprite = *renderer.sprite();
        const engine::Vec2 size = sprite.worldSize();
        const Vec2 a = drawablePoint(renderer.transform().transformPoint(
            {-sprite.pivot.x * size.x, (1 - sprite.pivot.y) * size.y, 0}));
        const Vec2 b = drawablePoint(renderer.transform().transformPoint(
            {(1 - sprite.pivot.x) * size.x, -sprite.pivot.y * size.y, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // Fully in the game area and clear of every banner.
    testing::AssertionResult clearOfTheBanners(const Rect& shown) const {
        if (!inside(shown, m_box.area())) {
            return testing::AssertionFailure() << "not wholly in the game area";
        }
        for (const platform::ads::BannerView* banner : platform::ads::AdNetwork::visibleBanners()) {
            const Rect ad = app::overlay::AdOverlay::bannerRect(*banner, m_box);
            if (ad.height <= 0 || overlap(shown, ad)) {
                return testing::AssertionFailure() << "the banner covers it or has no strip";
            }
        }
        return testing::AssertionSuccess();
    }

    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }

    static bool overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
};

TEST_F(GameWindowBannerTest, PlayButtonLiesClearOfTheBannerAndOpensTheLevelMap) {
    for (const auto& size : {std::pair(450, 800), std::pair(300, 900)}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        ASSERT_NO_FATAL_FAILURE(start(false, "fill", size));
        ASSERT_TRUE(stepUntil([this] {
            return !platform::ads::AdNetwork::visibleBanners().empty() &&
                   m_session->app()->letterbox().strip(false).height > 0;
        }));
        ASSERT_NO_FATAL_FAILURE(capture());
        ASSERT_EQ(C_Core::mc_scenaActive, C_Menu::mc_this);
        EXPECT_TRUE(clearOfTheBanners(onScreen(names::kButPlay)));
        ASSERT_NO_FATAL_FAILURE(press(names::kButPlay));
        EXPECT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
        TearDown();
    }
}

TEST_F(GameWindowBannerTest, PlayerCarInARaceLiesClearOfTheBanner) {
    ASSERT_NO_FATAL_FAILURE(start(true, "fill", std::pair(450, 800)));
    ASSERT_TRUE(stepUntil([this] {
        return C_Game::me_statusGame == C_Enums::StatusGame::pull &&
               !platform::ads::AdNetwork::visibleBanners().empty() &&
               m_session->app()->letterbox().strip(false).height > 0;
    }));
    ASSERT_NO_FATAL_FAILURE(capture());
    bool seen = false;
    for (const engine::GameObject* model : C_GameCar::mc_this->mh_cars) {
        if (model->activeInHierarchy()) {
            const auto* car = model->getComponentInChildren<engine::SpriteRenderer>();
            ASSERT_NE(car, nullptr);
            EXPECT_TRUE(clearOfTheBanners(onScreen(*car)));
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(GameWindowTest, SoundRunsOnTheDummyDriver) {
    step(30);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_FALSE(world().audio().voices().empty()); // the garage's music
    EXPECT_TRUE(world().audio().events().empty());  // a device mixes them, not the recorder
}

// The loudest sound heard now, and how many play.
std::pair<float, size_t> heard(engine::World& _world) {
    float loudest = 0;
    for (const engine::AudioVoice& voice : _world.audio().voices()) {
        loudest = std::max(loudest, voice.volume);
    }
    return {loudest, _world.audio().voices().size()};
}

// The switches turn the music and the effects off: the game goes on in silence, the choice
// is stored and holds in the next run, and a second press brings the sound back.
TEST_F(GameWindowTest, TheSoundSwitchesSilenceTheGameAndTheChoiceHoldsAfterARestart) {
    step(180); // the music fades in
    EXPECT_GT(heard(world()).first, 0.3f);
    EXPECT_FALSE(world().store().hasKey("musicOff")) << "nothing stored before a press";
    ASSERT_NO_FATAL_FAILURE(press(names::kButMusic));
    ASSERT_NO_FATAL_FAILURE(press(names::kButSound));
    step(2);
    EXPECT_EQ(world().store().getInt("musicOff"), 1);
    EXPECT_EQ(world().store().getInt("soundOff"), 1);
    auto [loudest, voices] = heard(world());
    EXPECT_EQ(loudest, 0.0f);
    EXPECT_GT(voices, 0u) << "the music goes on unheard";

    ASSERT_NO_FATAL_FAILURE(start(false, "nofill", std::nullopt, false));
    step(180);
    std::tie(loudest, voices) = heard(world());
    EXPECT_EQ(loudest, 0.0f) << "the choice holds after a restart";
    EXPECT_GT(voices, 0u);
    ASSERT_NO_FATAL_FAILURE(press(names::kButMusic));
    step(120);
    EXPECT_GT(heard(world()).first, 0.3f);
    EXPECT_EQ(world().store().getInt("musicOff"), 0);
}

bool isUnder(const engine::Transform& _child, const engine::Transform& _root) {
    for (const engine::Transform* t = &_child; t; t = t->parent()) {
        if (t == &_root) {
            return true;
        }
    }
    return false;
}

// The relative luminance of a colour and the contrast of two, as the usual reading rules
// define them.
float luminance(Color _c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(_c.r) + 0.7152f * linear(_c.g) + 0.0722f * linear(_c.b);
}

float contrast(Color _a, Color _b) {
    const float la = luminance(_a), lb = luminance(_b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The garage's frames at a window size, their texts read back from the window.
class GameWindowFramesTest : public GameWindowTest,
                             public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(false, "nofill", GetParam())); }

    // The text's colour as drawn and the colour most of its box shows (what is behind it).
    std::pair<Color, Color> drawnText(const engine::TextLabel& _label) const {
        const float px = _label.fontSize() * std::abs(_label.transform().lossyScale().y) *
                         engine::Camera::main()->pixelsPerUnit();
        const Vec2 at = drawablePoint(_label.transform().position());
        const float width = 0.5f * px * static_cast<float>(_label.text().size());
        const float height = 0.6f * px;
        const int anchor = static_cast<int>(_label.anchor());
        const float left = at.x - width * static_cast<float>(anchor % 3) / 2.0f;
        // The line's box is px high; its glyphs fill the middle of it.
        const float top = at.y - px * static_cast<float>(anchor / 3) / 2.0f + 0.2f * px;
        std::map<uint32_t, int> counts;
        Color text{};
        float nearest = 1e9f;
        const Color want = _label.color();
        for (int y = static_cast<int>(top); y <= static_cast<int>(top + height); ++y) {
            for (int x = static_cast<int>(left); x <= static_cast<int>(left + width); ++x) {
                const Color c = m_shot->pixel(x, y);
                const uint32_t key = static_cast<uint32_t>(c.r * 31) << 10 |
                                     static_cast<uint32_t>(c.g * 31) << 5 |
                                     static_cast<uint32_t>(c.b * 31);
                ++counts[key];
                const float d =
                    std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b);
                if (d < nearest) {
                    nearest = d;
                    text = c;
                }
            }
        }
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        const Color behind{static_cast<float>(most->first >> 10 & 31) / 31.0f,
                           static_cast<float>(most->first >> 5 & 31) / 31.0f,
                           static_cast<float>(most->first & 31) / 31.0f, 1};
        return {text, behind};
    }

    // Every text of the open frame stands out from what is behind it by 4.5 to 1.
    void checkTexts(std::string_view _frame, const std::string& _what) {
        ASSERT_NO_FATAL_FAILURE(capture());
        keepShot(_what);
        const engine::GameObject* frame = world().find(_frame);
        ASSERT_NE(frame, nullptr);
        int checked = 0;
        for (const auto& object : world().objects()) {
            const auto* label = object->getComponent<engine::TextLabel>();
            if (!label || label->text().empty() || !object->activeInHierarchy() ||
                !isUnder(object->transform(), frame->transform())) {
                continue;
            }
            const auto [text, behind] = drawnText(*label);
            EXPECT_TRUE(near(text, label->color(), 0.08f))
                << _what << " \"" << label->text() << "\" is not drawn in its colour";
            const float ratio = contrast(text, behind);
            EXPECT_GE(ratio, 4.5f) << _what << " \"" << label->text() << "\"";
            std::cout << _what << " \"" << label->text() << "\" contrast " << ratio << "\n";
            ++checked;
        }
        EXPECT_GE(checked, 5) << _what;
    }

    // The window's picture, kept where CR_SHOTS names a folder (for a look at the screens).
    void keepShot(const std::string& _what) const {
        if (const char* folder = std::getenv("CR_SHOTS")) {
            std::filesystem::copy_file(m_dataDir / "shot.png",
                                       std::filesystem::path(folder) /
                                           (_what + "-" + std::to_string(GetParam().first) + "x" +
                                            std::to_string(GetParam().second) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    void openFrame(std::string_view _button) {
        ASSERT_NO_FATAL_FAILURE(capture());
        ASSERT_NO_FATAL_FAILURE(click(_button));
        step(90); // the press and the frame growing in
    }

    // As a tap on the frames' background does.
    void closeFrame() {
        C_Menu_Frames::mc_this->f_HideFrameActive(false);
        step(90);
    }
};

TEST_P(GameWindowFramesTest, EveryFrameTextStandsOutFromWhatIsBehindIt) {
    ASSERT_NO_FATAL_FAILURE(capture());
    keepShot("garage");
    // Enough of four colours, too few of green to train: the tints of the price and its
    // grey show; car 1 can be bought, and then its side change is paid in purple.
    world().store().setInt("red", 7);
    world().store().setInt("green", 3);
    world().store().setInt("blue", 12);
    world().store().setInt("yellow", 9);
    world().store().setInt("purpur", 9);
    for (int skill = 0; skill < C_Enums::kCarSkillCount; ++skill) {
        ASSERT_NO_FATAL_FAILURE(openFrame(names::kButAdd[skill]));
        ASSERT_NO_FATAL_FAILURE(
            checkTexts(names::kFrameTraining, "training" + std::to_string(skill)));
        if (skill == 1) { // green is short: a press is refused and says so
            ASSERT_NO_FATAL_FAILURE(click(names::kButTraining));
            step(20);
            ASSERT_NO_FATAL_FAILURE(checkTexts(names::kFrameTraining, "refused"));
        }
        closeFrame();
    }
    ASSERT_NO_FATAL_FAILURE(press(names::kButRigth));
    ASSERT_NO_FATAL_FAILURE(openFrame(names::kButBuyCar));
    ASSERT_NO_FATAL_FAILURE(checkTexts(names::kFrameCarBuy, "buy"));
    ASSERT_NO_FATAL_FAILURE(click(names::kButBuyCarCristal));
    step(150); // the frame closes, the car opens
    ASSERT_NO_FATAL_FAILURE(openFrame(names::kButAdd[3]));
    ASSERT_NO_FATAL_FAILURE(checkTexts(names::kFrameTraining, "purple"));
}

// Window sizes that fit the suite's display (1280 x 1024).
INSTANTIATE_TEST_SUITE_P(Sizes, GameWindowFramesTest,
                         testing::Values(std::pair{360, 640}, std::pair{450, 800}));

} // namespace
